/*
 * Moves a point along the line from a centre, by the step that the rate gives for the tick. The
 * centre is the pivot plus `vOffset`, to which controllers such as Move add their steps, so it
 * travels with them.
 */
#pragma once

#include "gfx/controllers/GfxRate.h"
#include "gfx/controllers/V3DGFXPivotCtrl.h"

/// Moves away from a centre, or toward it until it is there. Without a velocity it never starts.
class V3DGFXCtrlCentrifugal : public V3DGFXPivotCtrl {
public:
    V3DGFXCtrlCentrifugal() : V3DGFXPivotCtrl(GfxCtrlType::Centrifugal) {}

    void Fields(Record& record) override
    {
        record.Field("Pos", m_vPivot);
        m_rate.Fields(record);
    }

    void Properties(GfxPropertyAccess& access) override
    {
        access.Field(kGfxCtrlPropFirst, m_vPivot);
        m_rate.Properties(access, kGfxCtrlPropFirst + 1);
        V3DGFXPivotCtrl::Properties(access);
    }

    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }

private:
    void Apply(GFX_CUR_KEY_POINT& state, float fSeconds) override
    {
        if (m_rate.fVelocity == 0.0f)
            return;
        const V3DVECTOR3 center = m_vPivot + state.vOffset;
        V3DVECTOR3 outward = state.vPos - center;
        const float distance = outward.Normalize();
        const float step = m_rate.Advance(state.fTime, fSeconds);
        // A negative step that would pass the centre ends on it: at distance 3 a step of -2 leaves
        // 1, and one of -5 gives the centre.
        state.vPos = -step <= distance ? state.vPos + outward * step : center;
    }

    GfxRate m_rate;
};
