#pragma once

#include "TBFWEditorLib/base/FWModifier.h"
#include "TBFWEditorLib/fireworks/FWFireworkLeaf.h"

/// Several shots of a "Component" assembly that fly apart along their modifier's paths; only the first one sounds.
/// Owns its modifier.
class FWFireworkCustom : public FWFireworkLeaf {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr int kDefaultShotCount = 10;
    /// The modifier creator's identifier of the modifier that a new one has.
    static constexpr int kDefaultModifier = 0;

    /// With the first assembly of its kind, when the list has one, and a modifier of the default kind.
    FWFireworkCustom();
    ~FWFireworkCustom() override;

    /// The shot count keeps only its low byte.
    void Serialize(FWArchive& ar) override;

    const char* GetDialogName() const override { return "FWDialogCustom"; }
    /// The profile, the number of shots and a copy of the modifier.
    void FillDialog(FWDialogPropBase& dialog) const override;
    void ApplyDialog(const FWDialogPropBase& dialog) override;
    int GetParticleCount() override { return FWFireworkLeaf::GetParticleCount() * m_iShotCount; }
    /// One effect for each shot. False at the first shot that fails, the shots made before it staying, and without a
    /// modifier.
    bool AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset) override;

    int GetShotCount() const { return m_iShotCount; }
    void SetShotCount(int count) { m_iShotCount = count; }
    FWModifier* GetModifier() const { return m_pModifier.get(); }
    void SetModifier(std::unique_ptr<FWModifier> pModifier) { m_pModifier = std::move(pModifier); }

private:
    int m_iShotCount = kDefaultShotCount;
    std::unique_ptr<FWModifier> m_pModifier;
};
