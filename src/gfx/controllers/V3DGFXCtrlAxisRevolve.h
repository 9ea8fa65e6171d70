#pragma once

#include "engine/math/V3DRotation.h"
#include "foundation/math/VScalar.h"
#include "gfx/controllers/GfxRate.h"
#include "gfx/controllers/V3DGFXPivotCtrl.h"

/// Circles an axis, and keeps facing the same way.
class V3DGFXCtrlAxisRevolve : public V3DGFXPivotCtrl {
public:
    explicit V3DGFXCtrlAxisRevolve(GfxCtrlType type = GfxCtrlType::AxisRevolve) : V3DGFXPivotCtrl(type) {}

    void Fields(Record& record) override
    {
        record.Field("Pos", m_vPivot);
        record.Field("Axis", m_vAxis);
        m_rate.Fields(record);
    }

    void Properties(GfxPropertyAccess& access) override
    {
        access.Field(kGfxCtrlPropFirst, m_vPivot);
        access.Direction(kGfxCtrlPropFirst + 1, m_vAxis);
        m_rate.Properties(access, kGfxCtrlPropFirst + 2, V3DRadToDeg(1.0f));
        V3DGFXPivotCtrl::Properties(access);
    }

    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }

protected:
    /// Gives the rotation of this tick about the axis as it is stored, which in a file may have any length.
    V3DQUATERNION Revolve(GFX_CUR_KEY_POINT& state, float fSeconds) const
    {
        const float angle = m_rate.Advance(state.fTime, fSeconds);
        const V3DVECTOR3 center = m_vPivot + state.vOffset;
        state.vPos = center + V3DRotateVector(state.vPos - center, AxisAngleToQuat(V3DNormalize(m_vAxis), angle));
        return AxisAngleToQuat(m_vAxis, angle);
    }

private:
    void Apply(GFX_CUR_KEY_POINT& state, float fSeconds) override { Revolve(state, fSeconds); }

    V3DVECTOR3 m_vAxis = g_vAxisY;
    GfxRate m_rate;
};
