#pragma once

#include "foundation/math/V3DVector.h"

/// Where the world stands the camera (record 0) or the dancers (record 1). The direction's y is not used.
struct CHCPlacement {
    V3DVECTOR3 vPos;
    V3DVECTOR3 vDir;
    V3DVECTOR3 vUp;

    /// The direction along the ground.
    V3DVECTOR3 GetFlatDir() const { return {vDir.x, 0, vDir.z}; }
};
static_assert(sizeof(CHCPlacement) == 36);
