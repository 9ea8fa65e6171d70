/*
 * Pins down the conventions of the vector, matrix, plane and rectangle code. Points are rows, so a
 * product of matrices applies its left factor first; z points forward, and clip depth runs from 0
 * to 1. A point times a matrix is divided by w, a vector of four parts is not. SkewedWorld and
 * ViewProjection serve as general matrices, on which a shortcut meant for simpler ones would show.
 */
#include "foundation/math/V3DPlane.h"
#include "foundation/math/VRect.h"
#include "support/foundation/MathMatchers.h"

namespace {

using Vec = V3DVECTOR3;

V3DMATRIX4 SkewedWorld()
{
    return V3DScaling(2, 3, 0.5f) * V3DRotateAxis({1, 2, 3}, 0.7f) * V3DScalingAlongDir({0.6f, 0, 0.8f}, 2)
           * V3DTranslate(4, -5, 6);
}

V3DMATRIX4 ViewProjection()
{
    return V3DLookAtMatrix({3, 4, -10}, {0, 1, 0}, g_vAxisY) * V3DPerspectiveMatrix(1.0f, 4.0f / 3, 0.5f, 100);
}

TEST(Vector, HasAFineAndACoarseLimitForNormalising)
{
    // The free function still normalises a length of 1e-7, which the member turns into a zero
    // vector with the result 0. Otherwise the member returns the former length.
    EXPECT_EQ(V3DNormalize({0, 0, 1e-13f}), g_vOrigin);
    EXPECT_THAT(V3DNormalize({0, 0, 1e-7f}), IsNear(g_vAxisZ));

    Vec tiny(0, 0, 1e-7f);
    EXPECT_EQ(tiny.Normalize(), 0.0f);
    EXPECT_EQ(tiny, g_vOrigin);

    Vec ordinary(3, 0, -4);
    EXPECT_FLOAT_EQ(ordinary.Normalize(), 5.0f);
    EXPECT_THAT(ordinary, IsNear(Vec(0.6f, 0, -0.8f)));
}

TEST(Vector, CrossProductMayOverwriteAnOperand)
{
    Vec v(1, 2, 3);
    // Writing x = -3 straight into v would spoil y: 3 * 4 - (-3) * 6 is 30 instead of 6.
    v.CrossProduct(v, {4, 5, 6});
    EXPECT_EQ(v, Vec(-3, 6, -3));
}

TEST(Matrix, ProductAppliesItsLeftOperandFirst)
{
    const V3DMATRIX4 m = V3DScaling(2, 3, 4) * V3DTranslate(10, 20, 30);
    EXPECT_EQ(Vec(1) * m, Vec(12, 23, 34));
    EXPECT_EQ(m * Vec(1), Vec(12, 23, 34));
    EXPECT_EQ(V3DMulVec3x3(Vec(1), m), Vec(2, 3, 4));
    EXPECT_EQ(m.GetRow(3), Vec(10, 20, 30));
    EXPECT_EQ(m.Data()[13], 20.0f);
}

TEST(Matrix, QuarterTurnsTakeEachAxisToTheNext)
{
    EXPECT_THAT(g_vAxisY * V3DRotateX(kHalfPi), IsNear(g_vAxisZ));
    EXPECT_THAT(g_vAxisZ * V3DRotateY(kHalfPi), IsNear(g_vAxisX));
    EXPECT_THAT(g_vAxisX * V3DRotateZ(kHalfPi), IsNear(g_vAxisY));
    EXPECT_THAT(V3DMulVec3x3Transposed(g_vAxisY, V3DRotateZ(kHalfPi)), IsNear(g_vAxisX));
}

TEST(Matrix, RotatesAboutAnAxisOfAnyLengthAndPosition)
{
    EXPECT_THAT(V3DRotateAxis({5, 0, 0}, 0.4f), IsNear(V3DRotateX(0.4f)));
    EXPECT_THAT(V3DRotateAxis({0, 5, 0}, 0.4f), IsNear(V3DRotateY(0.4f)));
    EXPECT_THAT(V3DRotateAxis({0, 0, 5}, 0.4f), IsNear(V3DRotateZ(0.4f)));
    EXPECT_THAT(Vec(1, 2, 3) * V3DRotateAxis(Vec(1), kTwoPi / 3), IsNear(Vec(3, 1, 2)));
    EXPECT_THAT(V3DRotatePosAroundAxis({6, 5, 1}, {5, 5, 0}, g_vAxisZ, kHalfPi), IsNear(Vec(5, 6, 1)));
    // An axis without length leaves just the cosine on the diagonal, 0.5 here, so the result
    // shrinks points instead of leaving them alone.
    EXPECT_THAT(V3DRotateAxis(g_vOrigin, kPi / 3), IsNear(V3DScaling(Vec(0.5f))));
}

TEST(Matrix, ScalesAndMirrorsAlongDirections)
{
    // The two are perpendicular, 0.48 - 0.48 = 0, so across has to come through unchanged. The
    // mirror plane stands at 5 along direction, which sends 7 to 3.
    const Vec direction(0.6f, 0.8f, 0), across(0.8f, -0.6f, 2);
    EXPECT_THAT((direction + across) * V3DScalingAlongDir(direction, 3), IsNear(3 * direction + across));
    EXPECT_THAT((7 * direction + across) * V3DMirrorMatrix(5 * direction, direction), IsNear(3 * direction + across));
    EXPECT_THAT(V3DScaleAlongAxes(SkewedWorld(), 2, 3, 4), IsNear(V3DScaling(2, 3, 4) * SkewedWorld()));
}

TEST(Matrix, InverseOfAnAffineMatrixIsExact)
{
    EXPECT_EQ(V3DTranslate(1, 2, 3).GetInverse(), V3DTranslate(-1, -2, -3));
    EXPECT_THAT(SkewedWorld() * V3DInverseMatrix(SkewedWorld()), IsNear(g_matIdentity));
}

TEST(Matrix, PointReturnsThroughTheInverseOfAProjection)
{
    const Vec point(1.5f, -2, 4);
    // The division by w cancels a factor common to the whole inverse, so a point would return even
    // where the product of the matrices is not the identity.
    EXPECT_THAT(point * ViewProjection() * V3DInverseMatrix(ViewProjection()), IsNear(point, 1e-3f));

    // The factor left by dividing by the upper determinant alone is the near distance.
    EXPECT_THAT(ViewProjection() * ViewProjection().GetInverse(),
                IsNear(V3DMATRIX4({0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}, {0, 0, 0, 0.5f})));
}

TEST(Matrix, ViewUndoesTheEyesWorldMatrixAndRollsInFront)
{
    const Vec eye(1, 2, 3), direction(3, 0, 4), up(0, 2, 0);
    const V3DMATRIX4 world = V3DTransformMatrix(direction, up, eye);
    EXPECT_THAT(world.GetRow(0), IsNear(Vec(0.8f, 0, -0.6f)));
    EXPECT_THAT(world * V3DViewMatrix(eye, direction, up), IsNear(g_matIdentity));
    EXPECT_THAT(V3DViewMatrix(eye, direction, up, 0.3f), IsNear(V3DRotateZ(-0.3f) * world.GetInverse()));
}

TEST(Matrix, OnlyLookAtMakesUpPerpendicular)
{
    const Vec leaning(0, 0.6f, 0.8f);
    EXPECT_THAT(V3DLookAtMatrix(g_vOrigin, {0, 0, 9}, leaning), IsNear(g_matIdentity));
    // Here and in V3DTransformMatrix the leaning up is kept, so a caller must pass one
    // perpendicular to the direction to get a pure rotation.
    EXPECT_THAT(V3DViewMatrix(g_vOrigin, g_vAxisZ, leaning).GetCol(1), IsNear(leaning));
    EXPECT_THAT(V3DTransformMatrix(g_vAxisZ, leaning, g_vOrigin).GetRow(1), IsNear(leaning));
}

TEST(Matrix, ProjectionsTakeTheirCornersToThoseOfClipSpace)
{
    const V3DMATRIX4 perspective = V3DPerspectiveMatrix(kHalfPi, 2, 1, 10);
    EXPECT_THAT(Vec(-2, -1, 1) * perspective, IsNear(Vec(-1, -1, 0)));
    EXPECT_THAT(Vec(20, 10, 10) * perspective, IsNear(Vec(1)));

    const V3DMATRIX4 ortho = V3DOrthoMatrix(-1, 3, 2, 8, 5, 25);
    EXPECT_THAT(Vec(-1, 2, 5) * ortho, IsNear(Vec(-1, -1, 0)));
    EXPECT_THAT(Vec(3, 8, 25) * ortho, IsNear(Vec(1)));
}

TEST(Plane, KeepsItsSidesInClipSpace)
{
    const V3DVECTOR4 floor = V3DTransformPlane(V3DPLANE(g_vAxisY, 2).GetCoefficients(), ViewProjection());
    // Uses the clip position before the division by w, since the plane equation spans all four
    // parts. The value is 0 on the plane and positive above it.
    const auto height = [&](const Vec& point) {
        const V3DVECTOR4 clip = V3DVECTOR4(point, 1) * ViewProjection();
        return V3DDotProduct(floor.XYZ(), clip.XYZ()) + floor.w * clip.w;
    };
    EXPECT_NEAR(height({5, 2, 7}), 0, 1e-3);
    EXPECT_GT(height({5, 3, 7}), 0.1f);
    EXPECT_LT(height({5, 1, 7}), -0.1f);
}

TEST(Rect, ExcludesItsRightAndBottomEdges)
{
    const VRect rect{0, 0, 10, 5};
    EXPECT_TRUE(rect.Contains(0, 4));
    EXPECT_FALSE(rect.Contains(10, 4));
    EXPECT_EQ(VIntersectRect(rect, {8, -3, 20, 2}), (VRect{8, 0, 10, 2}));
    // Rectangles that share just an edge give an all-zero result, not one at x = 10 without width.
    EXPECT_EQ(VIntersectRect(rect, {10, 0, 20, 5}), VRect{});
}

} // namespace
