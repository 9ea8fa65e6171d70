/*
 * Finds the target that the current time falls in and blends from the value before it to its own.
 * It keeps nothing between ticks: the scale follows from the time alone and replaces what was
 * there. When `Locate` finds no target, the scale stays as the state has it.
 */
#pragma once

#include "foundation/math/VScalar.h"
#include "gfx/controllers/GfxTransition.h"
#include "gfx/controllers/V3DGFXKeyPointCtrl.h"

/// Takes the scale through up to five targets, and then leaves it alone.
class V3DGFXCtrlScaleTrans : public V3DGFXKeyPointCtrl {
public:
    V3DGFXCtrlScaleTrans() : V3DGFXKeyPointCtrl(GfxCtrlType::ScaleTrans) {}

    void Fields(Record& record) override
    {
        record.Field("Scale", m_scales.initial);
        m_scales.TargetFields(record, [&](auto& target) {
            record.Field("Scale", target.value);
            record.Field("TimeSpan", target.fSpanMs);
        });
    }

    void Properties(GfxPropertyAccess& access) override
    {
        m_scales.Properties(access);
        V3DGFXKeyPointCtrl::Properties(access);
    }

    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }

private:
    void Apply(GFX_CUR_KEY_POINT& state, float) override
    {
        // From 1 to 3 at a fraction of 0.25 the scale is 1.5.
        if (const auto at = m_scales.Locate(state.fTime))
            state.fScale = V3DLerp(m_scales.ValueBefore(at->index), m_scales.aTargets[at->index].value, at->fraction);
    }

    GfxTransition<float, 5> m_scales{1.0f, 0};
};
