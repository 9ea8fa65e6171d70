#pragma once

#include "foundation/math/V3DQuaternion.h"

/// Where a bone is and how it is turned.
struct V3DPose {
    V3DVECTOR3 vPos;
    V3DQUATERNION qRotation;
};

/// How a bone combines a pose with the others that it is given in the same frame.
enum class V3DBlendMode {
    Blend,     ///< averaged by weight
    Additive,  ///< a difference, put on top of the average
    Exclusive, ///< shuts the others out
    Absolute,  ///< in skeleton space, whatever the parent does
};
