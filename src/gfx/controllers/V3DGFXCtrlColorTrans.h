#pragma once

#include "gfx/controllers/GfxTransition.h"
#include "gfx/controllers/V3DGFXKeyPointCtrl.h"

/// Takes the colour through up to ten targets, and stays on the last. It runs for every particle, so it looks its
/// colours up.
class V3DGFXCtrlColorTrans : public V3DGFXKeyPointCtrl {
public:
    V3DGFXCtrlColorTrans();

    void Fields(Record& record) override;
    void Properties(GfxPropertyAccess& access) override;
    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }

private:
    static constexpr int kMaxTargets = 10;
    static constexpr int kLastRampEntry = 127;

    void Apply(GFX_CUR_KEY_POINT& state, float fSeconds) override;
    void BuildRamps();

    GfxTransition<V3DCOLOR, kMaxTargets> m_colors{kColorWhite, 1};
    std::vector<std::array<V3DCOLOR, kLastRampEntry + 1>> m_aRamps; ///< the way to each target
};
