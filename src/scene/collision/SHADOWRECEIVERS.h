#pragma once

#include "foundation/math/V3DVector.h"

#include <cstdint>
#include <vector>

/// A request for the scenery's triangles that a shadow falls on: a box that starts at the caster and runs along the
/// light. The answer is the triangles within it, cut to it, as a list of triangles.
struct SHADOWRECEIVERS {
    V3DVECTOR3 vPos;    ///< where the box starts
    float fRadius1 = 0; ///< the box is as wide and as high as the larger one, each way
    float fRadius2 = 0;
    V3DVECTOR3 vDir; ///< along the light; its length is the box's
    bool bEnabled = false;

    std::vector<V3DVECTOR3> aVertices;
    std::vector<std::uint16_t> aIndices;
};
