/*
 * Adds the step of the rate to the state's angle in radians, which is not wrapped here, so it can
 * grow past a full turn.
 */
#pragma once

#include "foundation/math/VScalar.h"
#include "gfx/controllers/GfxRate.h"
#include "gfx/controllers/V3DGFXKeyPointCtrl.h"

/// Spins in its own plane.
class V3DGFXCtrlSelfRotate : public V3DGFXKeyPointCtrl {
public:
    V3DGFXCtrlSelfRotate() : V3DGFXKeyPointCtrl(GfxCtrlType::SelfRotate) {}

    void Fields(Record& record) override { m_rate.Fields(record); }

    void Properties(GfxPropertyAccess& access) override
    {
        // The property is in degrees while the record holds radians: a velocity of 1 appears as
        // about 57.3.
        m_rate.Properties(access, kGfxCtrlPropFirst, V3DRadToDeg(1.0f));
        V3DGFXKeyPointCtrl::Properties(access);
    }

    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }

private:
    void Apply(GFX_CUR_KEY_POINT& state, float fSeconds) override
    {
        state.fRad2D += m_rate.Advance(state.fTime, fSeconds);
    }

    GfxRate m_rate;
};
