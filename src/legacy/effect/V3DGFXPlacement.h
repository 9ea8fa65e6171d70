#pragma once

#include "foundation/math/V3DMatrix.h"

/// Where a legacy effect stands in its parent's space.
struct V3DGFXPlacement {
    V3DVECTOR3 vPos = {};
    V3DVECTOR3 vDir = g_vAxisZ;
    V3DVECTOR3 vUp = g_vAxisY;

    V3DGFXPlacement Through(const V3DMATRIX4& mat) const
    {
        return {vPos * mat, V3DMulVec3x3(vDir, mat), V3DMulVec3x3(vUp, mat)};
    }
};
