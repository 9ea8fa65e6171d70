#pragma once

#include "foundation/math/V3DMatrix.h"
#include "foundation/math/V3DQuaternion.h"

// Conversions between the forms of a rotation. Angles are radians.

/// The rotation of a unit quaternion, moved to `position`.
V3DMATRIX4 QuatToMatrix(const V3DQUATERNION& q, const V3DVECTOR3& position = g_vOrigin);

/// The upper 3 × 3 must be a pure rotation.
V3DQUATERNION MatrixToQuat(const V3DMATRIX4& m);

/// Turns about x first, then y, then z.
V3DQUATERNION EulerToQuat(float aboutX, float aboutY, float aboutZ);

/// The axis is used as it is, so it should have unit length.
V3DQUATERNION AxisAngleToQuat(const V3DVECTOR3& axis, float angle);

/// Interpolates along the shorter arc. Rotations less than about 83 degrees apart are blended linearly, and that
/// result is not normalised.
V3DQUATERNION SlerpQuat(const V3DQUATERNION& from, const V3DQUATERNION& to, float t);
