#pragma once

#include "foundation/math/V3DVector.h"

/// A cylinder along YAxis with a half sphere on each end.
struct V3DCAPSULE {
    V3DVECTOR3 Center;
    V3DVECTOR3 XAxis = g_vAxisX;
    V3DVECTOR3 YAxis = g_vAxisY;
    V3DVECTOR3 ZAxis = g_vAxisZ;
    float HalfLen = 0.0f; ///< of the cylinder alone
    float Radius = 0.0f;
};
