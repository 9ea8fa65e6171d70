#pragma once

#include "foundation/math/V3DMatrix.h"
#include "platform/physics/NxMath.h"

constexpr physics::NxVec3 ToPhysVector(const V3DVECTOR3& v)
{
    return {v.x, v.y, v.z};
}

/// Physics multiplies column vectors and the engine rows, so the rotation is transposed.
constexpr physics::NxMat34 ToPhysPose(const V3DMATRIX4& m)
{
    return {{{ToPhysVector(m.GetCol(0)), ToPhysVector(m.GetCol(1)), ToPhysVector(m.GetCol(2))}},
            ToPhysVector(m.GetPosition())};
}
