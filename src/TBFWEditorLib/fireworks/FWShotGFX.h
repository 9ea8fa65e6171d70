#pragma once

#include "TBFWEditorLib/base/FWModifier.h"
#include "gfx/core/V3DGFXEx.h"

#include <memory>

/// The effect of one shot, which its modifier moves on by a step in every tick while it plays. Stopping takes it
/// back to where it was placed. Owns its modifier.
class FWShotGFX : public V3DGFXEx {
public:
    FWShotGFX();
    ~FWShotGFX() override;

    /// The same effect with a copy of the modifier.
    std::unique_ptr<V3DGFXEx> Clone() const override;

    bool Start(bool bRestart = true) override;
    bool Stop() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;

    void SetModifier(std::unique_ptr<FWModifier> pModifier) { m_pModifier = std::move(pModifier); }
    FWModifier* GetModifier() const { return m_pModifier.get(); }
    /// Keeps the present placement as the one that stopping returns to.
    void SaveParentMatrix() { m_matSaved = GetTransformMatrix(); }

private:
    std::unique_ptr<FWModifier> m_pModifier;
    V3DMATRIX4 m_matSaved = g_matIdentity;
};
