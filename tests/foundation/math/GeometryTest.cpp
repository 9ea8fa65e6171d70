/*
 * Checks boxes, rays, triangles and planes with figures small enough to work out by hand.
 * PlacedBox makes an oriented box from a matrix, and Cast shoots along z at one fixed triangle;
 * tests use them to bring shapes to where they just touch or just miss. What touching means
 * differs between the functions, so the limits are tried from both sides.
 */
#include "foundation/math/V3DCollision.h"
#include "support/foundation/MathMatchers.h"

namespace {

using testing::FloatNear;
using Vec = V3DVECTOR3;

V3DOBB PlacedBox(const Vec& extents, const V3DMATRIX4& world)
{
    // The rows become the axes as they are, so world must not scale. The three empty vectors are
    // the axes times the extents, which UpdateExtAxes has to fill before the box is compared or
    // tested.
    V3DOBB box{world.GetPosition(), world.GetRow(0), world.GetRow(1), world.GetRow(2), {}, {}, {}, extents};
    box.UpdateExtAxes();
    return box;
}

TEST(AABB, BuildsFromPointsAndMerges)
{
    const Vec points[] = {{1, 2, 3}, {-3, 4, 3}};
    V3DAABB box;
    box.Build(points);
    EXPECT_EQ(box, (V3DAABB{{-1, 3, 3}, {2, 1, 0}, {-3, 2, 3}, {1, 4, 3}}));

    V3DAABB empty = box;
    // Without points the bounds turn inside out, while centre and extents keep their old values.
    // Merging such a box changes nothing, since a minimum of 999999 and a maximum of -999999 lose
    // against real ones.
    empty.Build({});
    EXPECT_EQ(empty, (V3DAABB{box.Center, box.Extents, Vec(999999), Vec(-999999)}));

    box.Merge(empty);
    box.Merge(V3DAABB::FromMinsMaxs({0, 0, 0}, {5, 1, 1}));
    EXPECT_EQ(box, (V3DAABB{{1, 2, 1.5f}, {4, 2, 1.5f}, {-3, 0, 0}, {5, 4, 3}}));
}

TEST(AABB, GrowsAroundATurnedBox)
{
    Vec mins, maxs;
    V3DClearAABB(mins, maxs);
    V3DExpandAABB(mins, maxs, PlacedBox({1, 2, 3}, V3DRotateY(kHalfPi) * V3DTranslate(10, 0, 0)));
    EXPECT_THAT(mins, IsNear(Vec(7, -2, -1)));
    EXPECT_THAT(maxs, IsNear(Vec(13, 2, 1)));
}

TEST(AABB, IndicesGiveTwelveEdgesAndAnOutwardSurface)
{
    const V3DBoxCorners corners = V3DAABB::FromCenterExts(g_vOrigin, {1, 2, 3}).GetVertices();
    EXPECT_EQ(corners.front(), Vec(-1, 2, 3));

    const auto lines = V3DBoxIndices(true);
    float length = 0;
    for (std::size_t i = 0; i < lines.size(); i += 2)
        length += V3DMagnitude(corners[lines[i]] - corners[lines[i + 1]]);
    EXPECT_FLOAT_EQ(length, 4 * (2 + 4 + 6));

    const auto faces = V3DBoxIndices(false);
    float volume = 0;
    // A triangle and the origin span a tetrahedron with a signed volume. The sum reaches 48 when
    // the surface is closed and wound outward; a triangle wound the other way would take its share
    // away.
    for (std::size_t i = 0; i < faces.size(); i += 3)
        volume += V3DDotProduct(corners[faces[i]], V3DCrossProduct(corners[faces[i + 1]], corners[faces[i + 2]])) / 6;
    EXPECT_FLOAT_EQ(volume, 2 * 4 * 6);
}

TEST(OBB, FitsATurnedBoxNearAndFarFromTheOrigin)
{
    for (const Vec& center : {Vec(1, -2, 3), Vec(3000, 500, -4000)}) {
        V3DOBB fitted;
        fitted.Build(PlacedBox({1, 2, 3}, V3DRotateAxis({1, 2, 3}, 0.8f) * V3DTranslate(center)).GetVertices());

        const float extents[] = {fitted.Extents.x, fitted.Extents.y, fitted.Extents.z};
        EXPECT_THAT(extents,
                    testing::UnorderedElementsAre(FloatNear(1, 5e-3f), FloatNear(2, 5e-3f), FloatNear(3, 5e-3f)));
        EXPECT_THAT(fitted.Center, IsNear(center, 5e-3f));
        EXPECT_EQ(fitted.ExtY, fitted.YAxis * fitted.Extents.y);
    }
}

TEST(OBB, FitsOnePointAndNone)
{
    const Vec point[] = {{1, 2, 3}};
    V3DOBB box;
    box.Build(point);
    EXPECT_EQ(box, PlacedBox(Vec(0), V3DTranslate(1, 2, 3)));

    box.Build(std::span<const Vec>());
    EXPECT_EQ(box, V3DOBB{});
    EXPECT_EQ(V3DComputeOBBAxes({}), V3DIdentityMatrix3());
}

TEST(OBB, EnclosesItselfAndAnother)
{
    const V3DMATRIX4 turn = V3DRotateZ(kPi / 4);
    V3DOBB box = PlacedBox({1, 2, 3}, turn);
    // The box is source and target at once. In the turned frame the two boxes span -1 to 11 along
    // x, 2 to either side along y and 3 along z; the points below lie 0.1 within or beyond that.
    box.Build(box, PlacedBox({1, 2, 3}, V3DTranslate(10, 0, 0) * turn));

    EXPECT_TRUE(box.IsPointIn(Vec(-0.9f, 1.9f, 2.9f) * turn));
    EXPECT_TRUE(box.IsPointIn(Vec(10.9f, -1.9f, 0) * turn));
    for (const Vec& outside : {Vec(11.1f, 0, 0), Vec(5, 2.1f, 0), Vec(5, 0, -3.1f)})
        EXPECT_FALSE(box.IsPointIn(outside * turn));
}

TEST(RayToAABB, GivesTheFaceThatItEnters)
{
    // The fraction counts lengths of direction and may exceed 1. In the second case the ray passes
    // x = 0 at 0.25 and y = 2 at 0.5, and the later crossing gives the face. In the third, x and z
    // are reached together and x wins. In the last, the start already lies on the box and is
    // returned itself, with a zero normal.
    const struct {
        Vec start, direction, point, normal;
        float fraction;
    } cases[] = {
        {{-4, 1, 1}, {1, 0, 0}, {0, 1, 1}, {-1, 0, 0}, 4},
        {{-1, 6, 1}, {4, -8, 0}, {1, 2, 1}, {0, 1, 0}, 0.5f},
        {{-1, 1, -1}, {1, 0, 1}, {0, 1, 0}, {-1, 0, 0}, 1},
        {{1, 1, 2}, {0, 0, 1}, {1, 1, 2}, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        const auto hit = V3DRayToAABB(c.start, c.direction, Vec(0), Vec(2));
        ASSERT_TRUE(hit);
        EXPECT_THAT(hit->vPoint, IsNear(c.point));
        EXPECT_EQ(hit->vNormal, c.normal);
        EXPECT_FLOAT_EQ(hit->fFraction, c.fraction);
    }
}

TEST(RayToAABB, MissesWhenParallelAverseOrWide)
{
    EXPECT_FALSE(V3DRayToAABB({-4, 3, 1}, g_vAxisX, Vec(0), Vec(2)));
    EXPECT_FALSE(V3DRayToAABB({-4, 1, 1}, -g_vAxisX, Vec(0), Vec(2)));
    EXPECT_FALSE(V3DRayToAABB({-4, 1, 1}, {1, 0, 1}, Vec(0), Vec(2)));
}

/// Casts at a triangle in the plane z = 5 that faces the origin.
std::optional<V3DTriangleHit> Cast(const Vec& start, float alongZ, bool bothSides)
{
    return V3DRayToTriangle(start, {0, 0, alongZ}, {0, 0, 5}, {0, 4, 5}, {4, 0, 5}, bothSides);
}

TEST(RayToTriangle, StopsJustShortOfEitherSide)
{
    const auto front = Cast({1, 1, 0}, 10, false);
    ASSERT_TRUE(front);
    // The hit stops 0.01 before the plane, on whichever side the cast began.
    EXPECT_THAT(front->vPoint, IsNear(Vec(1, 1, 4.99f)));
    EXPECT_NEAR(front->fFraction, 0.499f, 1e-5f);

    EXPECT_FALSE(Cast({1, 1, 10}, -10, false));
    const auto back = Cast({1, 1, 10}, -10, true);
    ASSERT_TRUE(back);
    EXPECT_THAT(back->vPoint, IsNear(Vec(1, 1, 5.01f)));
}

TEST(RayToTriangle, MissesBeyondEachEdgeFromBothSides)
{
    for (const Vec& beside : {Vec(-0.1f, 1, 0), Vec(1, -0.1f, 0), Vec(2.1f, 2.1f, 0)}) {
        EXPECT_FALSE(Cast(beside, 10, true));
        EXPECT_FALSE(Cast(beside + 10 * g_vAxisZ, -10, true));
    }
}

TEST(RayToTriangle, IsBoundedAtItsEndButNotAtItsStart)
{
    // The end, 4.995, is past the stopping point 4.99 but short of the plane, and that is a miss.
    // A start beyond the plane still yields a hit, with the fraction (4.99 - 7) / 1 = -2.01, so a
    // caller that wants hits ahead has to look at the sign.
    EXPECT_FALSE(Cast({1, 1, 0}, 4.995f, true));
    EXPECT_FALSE(Cast({1, 1, 5}, 0, true));
    EXPECT_NEAR(Cast({1, 1, 7}, 1, false).value().fFraction, -2.01f, 1e-4f);
}

TEST(PlaneSide, AxialShortCutsAgreeWithTheGeneralTest)
{
    const Vec mins(1, 20, -30), maxs(3, 22, -28), center(2, 21, -29);
    const Vec normals[] = {g_vAxisX, g_vAxisY, g_vAxisZ, -g_vAxisX, -g_vAxisY, -g_vAxisZ};
    const std::pair<float, V3DSide> offsets[] = {
        {-1.5f, V3DSide::Front}, {-0.5f, V3DSide::Crossing}, {0.5f, V3DSide::Crossing}, {1.5f, V3DSide::Behind}};

    for (int axial = 0; axial < 6; ++axial) {
        for (const auto& [offset, side] : offsets) {
            for (const V3DPlaneType type : {static_cast<V3DPlaneType>(axial), V3DPlaneType::General}) {
                const V3DPLANE plane(normals[axial], V3DDotProduct(normals[axial], center) + offset, type);
                EXPECT_EQ(V3DPlaneAABBSide(plane, mins, maxs), side) << axial << ' ' << offset;
                EXPECT_EQ(V3DPlaneSphereSide(plane, center, 1), side) << axial << ' ' << offset;
            }
        }
    }
}

TEST(PlaneSide, TouchingCrossesAnAxialPlaneButNotAGeneralOne)
{
    EXPECT_EQ(V3DPlaneAABBSide({g_vAxisX, 2, V3DPlaneType::PosX}, Vec(0), Vec(2)), V3DSide::Crossing);
    EXPECT_EQ(V3DPlaneAABBSide({g_vAxisX, 2}, Vec(0), Vec(2)), V3DSide::Behind);
    EXPECT_EQ(V3DPlaneAABBSide({g_vAxisX, 0}, Vec(0), Vec(2)), V3DSide::Front);
}

TEST(Overlap, AlignedBoxesOverlapUntilTheyPart)
{
    for (const Vec& axis : {g_vAxisX, -g_vAxisY, g_vAxisZ}) {
        EXPECT_TRUE(V3DAABBOverlap(g_vOrigin, Vec(1), axis * 3, Vec(2)));
        EXPECT_FALSE(V3DAABBOverlap(g_vOrigin, Vec(1), axis * 3.01f, Vec(2)));
    }
}

TEST(Overlap, TurnedBoxIsSeparatedByEachKindOfAxis)
{
    const float root2 = std::sqrt(2.0f);
    const Vec diagonal = V3DNormalize({1, 1, 0});
    // The last number is the distance at which the cubes touch. A cube of half size 1 reaches 1
    // towards a face and root2 towards an edge, so a face meets an edge at 1 + root2. In the last
    // case two crossing edges meet at 2 * root2; just beyond it the face axes alone would still
    // report an overlap.
    const struct {
        const char* separatedBy;
        V3DMATRIX4 turn;
        Vec away;
        float touchingAt;
    } cases[] = {
        {"a world axis", V3DRotateZ(kPi / 4), g_vAxisX, 1 + root2},
        {"a box axis", V3DRotateZ(kPi / 4), diagonal, 1 + root2},
        {"two crossing edges", V3DRotateY(kPi / 4) * V3DRotateZ(kPi / 4), diagonal, 2 * root2},
    };
    for (const auto& c : cases) {
        const auto overlapsAt = [&](float distance) {
            return V3DAABBOBBOverlap(g_vOrigin, Vec(1), PlacedBox(Vec(1), c.turn * V3DTranslate(c.away * distance)));
        };
        EXPECT_TRUE(overlapsAt(c.touchingAt - 0.01f)) << c.separatedBy;
        EXPECT_FALSE(overlapsAt(c.touchingAt + 0.01f)) << c.separatedBy;
    }
}

} // namespace
