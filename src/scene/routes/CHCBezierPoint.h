#pragma once

#include "foundation/math/V3DVector.h"

/// One point of a route: where it passes, which way it looks there, and how fast it goes.
struct CHCBezierPoint {
    V3DVECTOR3 vPos;
    V3DVECTOR3 vDir;
    float fSpeed = 0;  ///< units per second
    float fAspect = 0; ///< of a camera on the route; 0 or less keeps the window's
    float fFOV = 0;    ///< in degrees
    float fSize = 0;   ///< of a spot on the route
};
