/*
 * Adds to the base controller's circling a turn of the key point's own orientation.
 */
#pragma once

#include "gfx/controllers/V3DGFXCtrlAxisRevolve.h"

/// Circles an axis, and turns as it goes.
class V3DGFXCtrlAxisRotate : public V3DGFXCtrlAxisRevolve {
public:
    V3DGFXCtrlAxisRotate() : V3DGFXCtrlAxisRevolve(GfxCtrlType::AxisRotate) {}

    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }

private:
    void Apply(GFX_CUR_KEY_POINT& state, float fSeconds) override
    {
        state.qDir = Revolve(state, fSeconds) * state.qDir;
        // The stored axis may have any length, which the product takes over; rounding would also
        // add up from tick to tick.
        state.qDir.Normalize();
    }
};
