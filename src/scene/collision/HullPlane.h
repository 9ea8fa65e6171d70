#pragma once

#include "foundation/math/V3DMatrix.h"

/// A plane of a collision volume. A point p lies in front of it when vNormal · p − fDist > 0.
struct HullPlane {
    V3DVECTOR3 vNormal; ///< unit length, or zero
    float fDist = 0.0f;

    float DistanceTo(const V3DVECTOR3& point) const { return V3DDotProduct(vNormal, point) - fDist; }

    /// Moves the plane with an object whose scale is uniform.
    void Transform(const V3DMATRIX4& matrix);

    friend bool operator==(const HullPlane&, const HullPlane&) = default;
};
