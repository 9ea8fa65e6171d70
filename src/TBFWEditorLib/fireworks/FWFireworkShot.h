#pragma once

#include "TBFWEditorLib/base/FWModifier.h"
#include "TBFWEditorLib/fireworks/FWFireworkLeaf.h"

/// One shot of a custom firework, made for the time it takes to add its effect and never stored. It answers as a
/// leaf. Owns its modifier.
class FWFireworkShot : public FWFireworkLeaf {
public:
    /// A "Component" assembly and a modifier of the default kind.
    FWFireworkShot();
    /// Plays the profile, moved by the modifier, with the delay and offset of the firework that fires it.
    FWFireworkShot(bool bFirst, std::unique_ptr<FWModifier> pModifier, const FWAssemblyProfile& profile, float fDelay,
                   const V3DVECTOR3& offset);
    ~FWFireworkShot() override;

    /// A moving effect, which sounds only for the first shot.
    bool AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset) override;

private:
    bool m_bFirst = false;
    std::unique_ptr<FWModifier> m_pModifier;
};
