/*
 * Replaces the state's colour by the base colour with noise added to its alpha, so a colour set
 * earlier in the tick is lost.
 */
#pragma once

#include "foundation/record/Record.h"
#include "gfx/controllers/V3DGFXCtrlNoiseBase.h"
#include "gfx/core/GfxMath.h"

/// Gives a colour whose alpha flickers.
class V3DGFXCtrlNoiseColor : public V3DGFXCtrlNoiseBase {
public:
    V3DGFXCtrlNoiseColor() : V3DGFXCtrlNoiseBase(GfxCtrlType::NoiseColor) {}

    void Fields(Record& record) override
    {
        V3DGFXCtrlNoiseBase::Fields(record);
        record.Line("BaseColor: %d", m_clBase);
    }

    void Properties(GfxPropertyAccess& access) override
    {
        // The five ids before this one, + 0 to + 4, belong to the noise settings of the base
        // class.
        access.Field(kGfxCtrlPropFirst + 5, m_clBase);
        V3DGFXCtrlNoiseBase::Properties(access);
    }

    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }

private:
    void Apply(GFX_CUR_KEY_POINT& state, float) override
    {
        // The noise is read at the time in milliseconds and cut to a whole number: an alpha of 200
        // with noise of -3.7 becomes 197.
        const float flicker = std::trunc(ValueAt(state.fTime * kGfxMsPerSecond));
        state.color =
            V3DColorWithAlpha(m_clBase, V3DClampChannel(static_cast<float>(V3DColorAlpha(m_clBase)) + flicker));
    }

    V3DCOLOR m_clBase = kColorWhite;
};
