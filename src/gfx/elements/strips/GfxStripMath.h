#pragma once

#include "foundation/math/V3DMatrix.h"
#include "foundation/math/V3DQuaternion.h"

/// The unit vector to the right of a unit direction; zero for no direction.
V3DVECTOR3 GfxSideOf(const V3DVECTOR3& direction);

/// `vector` turned about a unit axis.
V3DVECTOR3 GfxTurnAbout(const V3DVECTOR3& vector, const V3DVECTOR3& axis, float angle);

/// The orientation of a matrix whose axes may be scaled.
V3DQUATERNION GfxOrientationOf(const V3DMATRIX4& matrix);

/// How much of its life span something has left, from 0 to 1; 0 without a span.
float GfxShareOfLife(int lifeLeft, int lifeSpan);
