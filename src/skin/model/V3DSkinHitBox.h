#pragma once

#include "foundation/math/V3DCapsule.h"
#include "foundation/math/V3DOBB.h"

class V3DBone;

/// A box that follows one bone.
struct V3DSkinHitBox {
    int iBone = -1;

    // In the bone's space
    V3DVECTOR3 vCenter;
    V3DVECTOR3 vXAxis = g_vAxisX;
    V3DVECTOR3 vYAxis = g_vAxisY;
    V3DVECTOR3 vZAxis = g_vAxisZ;
    V3DVECTOR3 vExtents;

    /// In the world, after Update.
    V3DOBB obb;

    void Update(const V3DBone& bone);
};

/// A body of the model, which only the debug display shows.
using V3DSkinPhyShape = V3DCAPSULE;
