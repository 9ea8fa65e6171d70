#pragma once

#include "TBFWEditorLib/fireworks/FWFirework.h"

/// A firework that adds no effects and that no archive can name, for glyphs that need one to be stored.
class BareFirework : public FWFirework {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWAssemblyProfile& GetProfile() override;
    void CopyProfile(const FWAssemblyProfile& profile) override;
    bool AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset) override;
};
