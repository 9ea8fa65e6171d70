#pragma once

#include "TBFWEditorLib/assembly/FWAssemblyInfo.h"
#include "TBFWEditorLib/assembly/FWAssemblyProfile.h"
#include "TBFWEditorLib/fireworks/FWFirework.h"
#include "gfx/core/V3DGFXEx.h"

#include <memory>

/// A firework that plays the effect made from one assembly profile.
class FWFireworkLeaf : public FWFirework {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// Without an assembly.
    FWFireworkLeaf() = default;

    void Serialize(FWArchive& ar) override;

    /// The profile.
    void FillDialog(FWDialogPropBase& dialog) const override;
    void ApplyDialog(const FWDialogPropBase& dialog) override;
    int GetParticleCount() override { return m_profile.GetParticleCount(); }
    int GetSoundCount() override { return m_profile.GetSoundCount(); }
    FWAssemblyProfile& GetProfile() override { return m_profile; }
    void CopyProfile(const FWAssemblyProfile& profile) override { m_profile.CopyFrom(profile); }
    bool AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset) override;

    /// A new effect from the profile, or null.
    std::unique_ptr<V3DGFXEx> CreateAssembly() const { return m_profile.CreateAssembly(); }
    /// Places the effect and appends it to the group; one that cannot be placed is released.
    bool PlaceAndAppend(FWFireworkGroup& group, std::unique_ptr<V3DGFXEx> pEffect, const V3DMATRIX4& parent,
                        float fTimeOffset) const;

protected:
    /// With the first assembly of the kind, when the list has one.
    explicit FWFireworkLeaf(FWAssemblyKind kind);

    FWAssemblyProfile m_profile;
};
