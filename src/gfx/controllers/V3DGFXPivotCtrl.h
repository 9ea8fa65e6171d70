#pragma once

#include "gfx/controllers/V3DGFXKeyPointCtrl.h"

/// A controller that works about a point, which goes wherever the other controllers move the state.
class V3DGFXPivotCtrl : public V3DGFXKeyPointCtrl {
public:
    V3DVECTOR3 GetPivot() const override { return m_vPivot; }
    bool HasPivot() const override { return true; }
    void TranslatePivot(const V3DVECTOR3& offset) override { m_vPivot += offset; }

protected:
    using V3DGFXKeyPointCtrl::V3DGFXKeyPointCtrl;

    V3DVECTOR3 m_vPivot;
};
