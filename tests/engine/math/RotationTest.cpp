/*
 * Holds the quaternion functions against the matrix functions by turning through the same angles
 * both ways, then pins which arc SlerpQuat takes and when it interpolates linearly.
 */
#include "engine/math/V3DRotation.h"
#include "support/foundation/MathMatchers.h"

namespace {

/// A turn about y whose dot product with no rotation is exactly `cosine`.
V3DQUATERNION WithCosine(float cosine)
{
    // The first component is the scalar part; the square root keeps the length at 1, so `cosine`
    // must lie in -1 to 1.
    return {cosine, 0, std::sqrt(1 - cosine * cosine), 0};
}

TEST(Rotation, QuaternionsAndMatricesAgreeUpToHalfTurns)
{
    for (const V3DVECTOR3& direction : {V3DVECTOR3(3, 1, -2), V3DVECTOR3(1, -3, 2), V3DVECTOR3(-2, 1, 3), g_vAxisY}) {
        for (const float angle : {0.0f, 0.5f, -2.8f, kPi}) {
            const V3DMATRIX4 matrix = V3DRotateAxis(direction, angle);
            const V3DQUATERNION q = AxisAngleToQuat(V3DNormalize(direction), angle);
            EXPECT_THAT(QuatToMatrix(q), IsNear(matrix));
            // A quaternion and its negative are the same rotation, so either sign is right.
            EXPECT_THAT(MatrixToQuat(matrix), testing::AnyOf(IsNear(q), IsNear(-q)));
            EXPECT_THAT(V3DRotateVector({1, 2, 4}, q), IsNear(V3DVECTOR3(1, 2, 4) * matrix));
            EXPECT_THAT(q * q.GetConjugate(), IsNear(V3DQUATERNION(1, 0, 0, 0)));
        }
    }
}

TEST(Rotation, EulerAnglesTurnAboutXThenYThenZ)
{
    EXPECT_THAT(QuatToMatrix(EulerToQuat(0.3f, -1.1f, 2.0f), {1, 2, 3}),
                IsNear(V3DRotateX(0.3f) * V3DRotateY(-1.1f) * V3DRotateZ(2.0f) * V3DTranslate(1, 2, 3)));
}

TEST(Rotation, SlerpTurnsEvenlyAlongTheShorterArc)
{
    const V3DQUATERNION from = AxisAngleToQuat(g_vAxisX, 0.5f), to = AxisAngleToQuat(g_vAxisX, 2.5f);
    EXPECT_THAT(SlerpQuat(from, to, 0.25f), IsNear(AxisAngleToQuat(g_vAxisX, 1)));
    // The angle is 0.5 + 0.25 * 2 = 1 again: negating `to` keeps its rotation, and the shorter arc
    // must still be taken.
    EXPECT_THAT(SlerpQuat(from, -to, 0.25f), IsNear(AxisAngleToQuat(g_vAxisX, 1)));
    EXPECT_THAT(SlerpQuat(from, -from, 0.5f), IsNear(from));
}

TEST(Rotation, SlerpIsLinearAndNotNormalisedAboveThreeQuarters)
{
    EXPECT_NEAR(SlerpQuat({}, WithCosine(0.75f), 0.5f).Magnitude(), 1, 1e-5);
    // Halfway along a straight line between unit quaternions the squared length is (1 + 0.76) / 2
    // = 0.88; at 0.75 the result still has length 1.
    EXPECT_NEAR(SlerpQuat({}, WithCosine(0.76f), 0.5f).Magnitude(), std::sqrt(0.88), 1e-5);
}

} // namespace
