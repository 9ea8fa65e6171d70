/*
 * Adds the rate times the tick's length to the scale and then holds the result between two limits,
 * which apply even when the rate is 0.
 */
#pragma once

#include "foundation/record/Record.h"
#include "gfx/controllers/V3DGFXKeyPointCtrl.h"

#include <algorithm>

/// Changes the scale by so much a second, within limits.
class V3DGFXCtrlScaleChange : public V3DGFXKeyPointCtrl {
public:
    V3DGFXCtrlScaleChange() : V3DGFXKeyPointCtrl(GfxCtrlType::ScaleChange) {}

    // Records already written carry the key as spelt here, so it has to stay.
    void Fields(Record& record) override { record.Field("ScaleChage", m_fDelta, m_fMin, m_fMax); }

    void Properties(GfxPropertyAccess& access) override
    {
        access.Field(kGfxCtrlPropFirst, m_fDelta);
        access.Field(kGfxCtrlPropFirst + 1, m_fMin);
        access.Field(kGfxCtrlPropFirst + 2, m_fMax);
        V3DGFXKeyPointCtrl::Properties(access);
    }

    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }

private:
    void Apply(GFX_CUR_KEY_POINT& state, float fSeconds) override
    {
        // From 1 with a delta of -2 over 0.6 s the sum is -0.2, and the minimum of 0.01 is taken.
        // The maximum is applied last, so it wins when the limits cross.
        state.fScale = std::min(std::max(state.fScale + m_fDelta * fSeconds, m_fMin), m_fMax);
    }

    float m_fDelta = 0.0f;
    float m_fMin = 0.01f;
    float m_fMax = 9999.0f;
};
