/*
 * Small helpers for strips: directions, turns, orientations and remaining life.
 */
#include "gfx/elements/strips/GfxStripMath.h"

#include "engine/math/V3DRotation.h"

#include <algorithm>

V3DVECTOR3 GfxSideOf(const V3DVECTOR3& direction)
{
    // Near the y axis the cross product with it shrinks to nothing, so the x axis steps in.
    constexpr float kNearlyUpright = 0.999f;
    return V3DNormalize(std::abs(direction.y) > kNearlyUpright ? V3DCrossProduct(direction, g_vAxisX)
                                                               : V3DCrossProduct(g_vAxisY, direction));
}

V3DVECTOR3 GfxTurnAbout(const V3DVECTOR3& vector, const V3DVECTOR3& axis, float angle)
{
    return V3DRotateVector(vector, AxisAngleToQuat(axis, angle));
}

V3DQUATERNION GfxOrientationOf(const V3DMATRIX4& matrix)
{
    // Scale is removed first, because a quaternion can hold only a rotation.
    const auto axis = [&](int row) { return V3DNormalize(matrix.GetRow(row)); };
    return MatrixToQuat(V3DMatrixFromAxes(g_vOrigin, axis(V3DMATRIX4::kRightRow), axis(V3DMATRIX4::kUpRow),
                                          axis(V3DMATRIX4::kDirectionRow)));
}

float GfxShareOfLife(int lifeLeft, int lifeSpan)
{
    // 50 of 200 gives 0.25; an overdrawn life gives 0.
    return lifeSpan > 0 ? std::clamp(static_cast<float>(lifeLeft) / static_cast<float>(lifeSpan), 0.0f, 1.0f) : 0.0f;
}
