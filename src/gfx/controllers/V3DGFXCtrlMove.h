/*
 * Advances the position along `m_vDir` by the step that the rate gives for the tick. The same step
 * goes into `vOffset`, which takes the centre of a Centrifugal controller along.
 */
#pragma once

#include "gfx/controllers/GfxRate.h"
#include "gfx/controllers/V3DGFXKeyPointCtrl.h"

/// Moves in a straight line.
class V3DGFXCtrlMove : public V3DGFXKeyPointCtrl {
public:
    V3DGFXCtrlMove() : V3DGFXKeyPointCtrl(GfxCtrlType::Move) {}

    void Fields(Record& record) override
    {
        record.Field("Dir", m_vDir);
        m_rate.Fields(record);
    }

    void Properties(GfxPropertyAccess& access) override
    {
        access.Direction(kGfxCtrlPropFirst, m_vDir);
        m_rate.Properties(access, kGfxCtrlPropFirst + 1);
        V3DGFXKeyPointCtrl::Properties(access);
    }

    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }

private:
    void Apply(GFX_CUR_KEY_POINT& state, float fSeconds) override
    {
        // The vector is used as it stands, so a direction of length 2 and a step of 3 move the
        // state by 6.
        const V3DVECTOR3 step = m_vDir * m_rate.Advance(state.fTime, fSeconds);
        state.vPos += step;
        state.vOffset += step;
    }

    V3DVECTOR3 m_vDir; ///< that of a file may have any length
    GfxRate m_rate;
};
