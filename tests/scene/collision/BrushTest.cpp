/*
 * Checks how convex brushes are built from hulls, read from their stored form and traced by rays
 * and boxes. Hulls and brushes are written to memory by the test writers and loaded back, so most
 * tests go through the real readers; a ConvexBrushBuilder then turns a loaded hull into a brush. A
 * trace carries both the question and the answer: Trace fills in the fraction, plane and solid
 * flags of the object it is given, so each trace needs a fresh one.
 */
#include "formats/scene/collision/BrushWriter.h"
#include "formats/scene/collision/HullWriter.h"
#include "scene/collision/ConvexBrushBuilder.h"
#include "scene/collision/ConvexHullData.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"

#include <cmath>
#include <numbers>

namespace {

using testing::Each;
using testing::Field;
using testing::SizeIs;

constexpr float kEpsilon = BrushTraceInfo::kEpsilon;

// The encoded hull has no leading MOXB, so it is put in front here. The second argument of Load
// keeps the corners in the hull. A failed load is reported with EXPECT, because ASSERT cannot be
// used in a function that returns a value.
ConvexHullData HullOf(const HullData& data)
{
    ConvexHullData hull;
    MemoryFile file(ByteBuilder().Text("MOXB").Append(EncodeHull(data)).Build());
    EXPECT_TRUE(hull.Load(&file, true));
    return hull;
}

ConvexBrush BrushOf(const ConvexHullData& hull)
{
    ConvexBrushBuilder builder;
    builder.Build(&hull);
    ConvexBrush brush;
    builder.Export(&brush);
    return brush;
}

/// The cube from -1 to 1, as a brush read from its stored form.
ConvexBrush UnitCube()
{
    ConvexBrush brush;
    MemoryFile file(ByteBuilder().Text("MOXB").Append(EncodeBrush(BrushData::Box({-1, -1, -1}, {1, 1, 1}))).Build());
    EXPECT_TRUE(brush.Load(&file));
    return brush;
}

// Starts as a ray and is then switched to a box with the given half sizes. The swept bounds in
// boxSweep are not filled in, so this suits traces against a single brush. Extents of zero still
// make it a box trace, which the bevel test relies on.
BrushTraceInfo Box(const V3DVECTOR3& start, const V3DVECTOR3& delta, const V3DVECTOR3& extents)
{
    BrushTraceInfo trace = BrushTraceInfo::Ray(start, delta);
    trace.bRay = false;
    trace.vExtents = extents;
    return trace;
}

/// Four corners: the origin and one on each axis, six units out.
HullData Tetrahedron()
{
    HullData hull;
    hull.vertices = {{0, 0, 0}, {6, 0, 0}, {0, 6, 0}, {0, 0, 6}};
    // The normal is (b - a) x (c - a), so the order of the corners decides which side is outside.
    // For face(0, 2, 1) that is (0, 6, 0) x (6, 0, 0) = (0, 0, -36), which points down and away
    // from the hull. Swapping two corners would turn the face inside out.
    const auto face = [&](int a, int b, int c) {
        const V3DVECTOR3 normal =
            V3DNormalize(V3DCrossProduct(hull.vertices[b] - hull.vertices[a], hull.vertices[c] - hull.vertices[a]));
        HullFaceData data{{normal, V3DDotProduct(normal, hull.vertices[a])}, {{a, {}}, {b, {}}, {c, {}}}, {}};
        hull.faces.push_back(data);
    };
    face(0, 2, 1);
    face(0, 1, 3);
    face(0, 3, 2);
    face(1, 2, 3);
    return hull;
}

TEST(ConvexBrush, ACubeHullGivesExactlyItsSixFaces)
{
    const ConvexHullData hull = HullOf(HullData::Box({-1, -2, -3}, {1, 2, 3}));
    const ConvexBrush brush = BrushOf(hull);
    ASSERT_EQ(brush.GetPlaneCount(), 6);
    // The first six planes have fixed slots: -x, +x, -y, +y, -z, +z. Other tests name planes by
    // these indices, such as 0 for -x and 4 for -z. A distance is measured along the outward
    // normal, so both sides of a centred box have positive ones.
    const std::vector<ConvexBrush::Plane> expected = {
        {{{-1, 0, 0}, 1}, false}, {{{1, 0, 0}, 1}, false},  {{{0, -1, 0}, 2}, false},
        {{{0, 1, 0}, 2}, false},  {{{0, 0, -1}, 3}, false}, {{{0, 0, 1}, 3}, false},
    };
    EXPECT_EQ(brush.GetPlanes(), expected);
    EXPECT_EQ(brush.GetAABB(), V3DAABB::FromMinsMaxs({-1, -2, -3}, {1, 2, 3}));
}

TEST(ConvexBrush, AFaceWithoutADirectionLeavesTheAxialPlanesToTheBox)
{
    HullData data = HullData::Box({-1, -2, -3}, {1, 2, 3});
    // A normal that is not a number cannot be matched to an axis, so that slot has to be filled
    // from the hull's bounding box. The result must still have all six axial planes with usable
    // values; how many further planes there are is left open.
    data.faces[0].plane.normal = {std::nanf(""), 0, 0};
    const ConvexBrush brush = BrushOf(HullOf(data));
    ASSERT_GE(brush.GetPlaneCount(), 6);
    const HullPlane expected[] = {{{-1, 0, 0}, 1}, {{1, 0, 0}, 1},  {{0, -1, 0}, 2},
                                  {{0, 1, 0}, 2},  {{0, 0, -1}, 3}, {{0, 0, 1}, 3}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(brush.GetPlanes()[i].plane.vNormal, expected[i].vNormal) << i;
        EXPECT_EQ(brush.GetPlanes()[i].plane.fDist, expected[i].fDist) << i;
    }
}

TEST(ConvexBrush, ATetrahedronGetsAxialPlanesAndBevelsThatHugIt)
{
    HullData data = Tetrahedron();
    data.flags = 8;
    const ConvexHullData hull = HullOf(data);
    const ConvexBrush brush = BrushOf(hull);
    const std::vector<ConvexBrush::Plane>& planes = brush.GetPlanes();
    ASSERT_GT(planes.size(), 6u);
    EXPECT_EQ(brush.GetFlags(), 8u);

    // Three faces are axial and take their slots; the box gives the other three.
    const std::array<HullPlane, 6> axial = {
        {{{-1, 0, 0}, 0}, {{1, 0, 0}, 6}, {{0, -1, 0}, 0}, {{0, 1, 0}, 6}, {{0, 0, -1}, 0}, {{0, 0, 1}, 6}}};
    for (int s = 0; s < 6; ++s) {
        EXPECT_THAT(planes[s].plane.vNormal, IsNear(axial[s].vNormal)) << s;
        EXPECT_NEAR(planes[s].plane.fDist, axial[s].fDist, 1e-5f) << s;
        // The odd slots are +x, +y and +z. No face of the tetrahedron lies there, so their planes
        // come from the box at distance 6 and are marked as bevels.
        EXPECT_EQ(planes[s].bBevel, s % 2 == 1) << s;
    }
    // The slanted face is x + y + z = 6, which lies 6 / sqrt(3), about 3.46, from the origin. It
    // follows the six axial slots, at index 6, and is a real face, not a bevel.
    const float slant = 6 / std::sqrt(3.0f);
    EXPECT_THAT(planes[6].plane.vNormal, IsNear(V3DVECTOR3(1, 1, 1) / std::sqrt(3.0f)));
    EXPECT_NEAR(planes[6].plane.fDist, slant, 1e-5f);
    EXPECT_FALSE(planes[6].bBevel);

    // The slanted face has three slanted edges; each gives bevels that cut at most 0.1 into the hull, none twice.
    for (std::size_t i = 7; i < planes.size(); ++i) {
        EXPECT_TRUE(planes[i].bBevel) << i;
        for (const V3DVECTOR3& corner : data.vertices)
            EXPECT_LE(planes[i].plane.DistanceTo(corner), 0.1f) << i;
        // Compared with all planes before it, the axial ones and the slanted face included, so a
        // bevel may not repeat any of those either.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(planes[i].plane, planes[j].plane);
    }
    EXPECT_EQ(planes.size(), 7u + 3u) << "one bevel for each slanted edge, along the face's own axis pair";
}

TEST(ConvexBrush, ARayFromInsideStopsAtOnce)
{
    const ConvexBrush brush = UnitCube();
    struct Case {
        V3DVECTOR3 delta;
        bool bAllSolid;
    };
    // From x = 0.2 the short move ends at 0.7, still inside, so the whole trace is solid. The long
    // one ends at 5.2, outside, so only its start is. The fraction is 0 in both cases.
    for (const Case& c : {Case{{0.5f, 0, 0}, true}, Case{{5, 0, 0}, false}}) {
        BrushTraceInfo trace = BrushTraceInfo::Ray({0.2f, 0.1f, 0}, c.delta);
        ASSERT_TRUE(brush.Trace(trace));
        EXPECT_EQ(trace.fFraction, 0.0f);
        EXPECT_TRUE(trace.bStartSolid);
        EXPECT_EQ(trace.bAllSolid, c.bAllSolid);
    }
}

TEST(ConvexBrush, ARayStopsJustBeforeTheFaceItEnters)
{
    const ConvexBrush brush = UnitCube();
    BrushTraceInfo trace = BrushTraceInfo::Ray({-3, 0.5f, 0}, {4, 0, 0});
    ASSERT_TRUE(brush.Trace(trace));
    // 2 units before the face at x = -1, 4 in all.
    EXPECT_FLOAT_EQ(trace.fFraction, (2 - kEpsilon) / 4);
    EXPECT_EQ(trace.iPlane, 0);
    EXPECT_EQ(trace.plane, (HullPlane{{-1, 0, 0}, 1}));
    EXPECT_FALSE(trace.bStartSolid);

    // Too short, going away, beside it, and parallel to a face outside it.
    for (const BrushTraceInfo& miss :
         {BrushTraceInfo::Ray({-3, 0.5f, 0}, {1.5f, 0, 0}), BrushTraceInfo::Ray({-3, 0, 0}, {-4, 0, 0}),
          BrushTraceInfo::Ray({-3, 1.5f, 0}, {6, 0, 0}), BrushTraceInfo::Ray({-3, 2, 0}, {0, 0, 4})}) {
        // Trace writes its result into its argument, and the cases are const. The first ends at x
        // = -1.5, half a unit before the face. The last moves along z at x = -3, so its distance
        // to the -x face never changes and stays positive.
        BrushTraceInfo copy = miss;
        EXPECT_FALSE(brush.Trace(copy));
        EXPECT_EQ(copy.fFraction, BrushTraceInfo::kNoHit);
    }
}

TEST(ConvexBrush, ABoxStopsWhereItTouchesAndReportsTheFacesOwnPlane)
{
    const ConvexBrush brush = UnitCube();
    BrushTraceInfo trace = Box({-3, 0, 0}, {4, 0, 0}, {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(brush.Trace(trace));
    // The box touches when its centre is half a unit before the face, at x = -1.5. That is 1.5 of
    // the 4 units, less the epsilon.
    EXPECT_FLOAT_EQ(trace.fFraction, (1.5f - kEpsilon) / 4);
    // The distance is the brush's own 1, not the 1.5 that the face has when pushed out by the
    // box's half size.
    EXPECT_EQ(trace.plane, (HullPlane{{-1, 0, 0}, 1}));

    // The box grazes past the top when it is small enough, and touches it when it is not.
    BrushTraceInfo small = Box({-3, 1.4f, 0}, {6, 0, 0}, {0.3f, 0.3f, 0.3f});
    // The underside of the small box runs at 1.4 - 0.3 = 1.1, above the top face at 1. With half
    // size 0.5 it runs at 0.9 and hits.
    EXPECT_FALSE(brush.Trace(small));
    BrushTraceInfo large = Box({-3, 1.4f, 0}, {6, 0, 0}, {0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(brush.Trace(large));

    // Moving alongside a face, in front of it.
    BrushTraceInfo alongside = Box({-3, 0, 0}, {0, 0, 1}, {0.5f, 0.5f, 0.5f});
    EXPECT_FALSE(brush.Trace(alongside));
    EXPECT_EQ(alongside.fFraction, BrushTraceInfo::kNoHit);
}

TEST(ConvexBrush, RaysIgnoreBevelsThatBoxesStopAt)
{
    // A cube whose edge at +x +y is cut off by a bevel, 0.1 into it.
    std::vector<ConvexBrush::Plane> planes = UnitCube().GetPlanes();
    const V3DVECTOR3 corner = V3DNormalize({1, 1, 0});
    // The bevel is the plane x + y = 1.9, while the cube's edge lies at x + y = 2. It goes in
    // after the six faces and so has index 6.
    planes.push_back({{corner, 1.9f / std::numbers::sqrt2_v<float>}, true});
    ConvexBrush brush;
    brush.SetPlanes(planes);

    // At (0.97, 0.97) the sum is 1.94: inside the cube but outside the bevel. The ray ignores the
    // bevel and enters through the -z face.
    BrushTraceInfo ray = BrushTraceInfo::Ray({0.97f, 0.97f, -5}, {0, 0, 10});
    ASSERT_TRUE(brush.Trace(ray));
    EXPECT_EQ(ray.iPlane, 4);
    // With extents of zero, this differs from the ray above in nothing but bRay, so the flag alone
    // decides whether bevels count.
    BrushTraceInfo box = Box({0.97f, 0.97f, -5}, {0, 0, 10}, {});
    EXPECT_FALSE(brush.Trace(box));

    // Diagonally into the cut corner, the box stops at the bevel, the ray at a face behind it.
    BrushTraceInfo diagonalRay = BrushTraceInfo::Ray({3, 3, 0}, {-3, -3, 0});
    BrushTraceInfo diagonalBox = Box({3, 3, 0}, {-3, -3, 0}, {});
    ASSERT_TRUE(brush.Trace(diagonalRay));
    ASSERT_TRUE(brush.Trace(diagonalBox));
    EXPECT_EQ(diagonalBox.iPlane, 6);
    // The ray meets the +x and +y faces at the same moment, so either may be reported.
    EXPECT_LT(diagonalRay.iPlane, 6);
    // Leaving the epsilon aside, the ray stops at x = 1 after 2 / 3 = 0.667 of the way, and the
    // box at x = 0.95 after 2.05 / 3 = 0.683.
    EXPECT_LT(diagonalRay.fFraction, diagonalBox.fFraction);
}

// A point is outside only if some plane puts it there. With no planes, every start and end counts
// as inside, wherever the trace runs.
TEST(ConvexBrush, ABrushWithoutPlanesHoldsEveryTrace)
{
    const ConvexBrush empty;
    for (BrushTraceInfo trace : {BrushTraceInfo::Ray({5, 5, 5}, {1, 0, 0}), Box({-9, 0, 0}, {0, 1, 0}, {1, 1, 1})}) {
        ASSERT_TRUE(empty.Trace(trace));
        EXPECT_EQ(trace.fFraction, 0.0f);
        EXPECT_TRUE(trace.bStartSolid);
        EXPECT_TRUE(trace.bAllSolid);
    }
}

TEST(ConvexBrush, ReadsItsStoredFormAsLaidOutAndRefusesItCutShort)
{
    // The box as centre, extents, minimum and maximum; the flags; three planes of 17 bytes, the second a bevel whose
    // normal is not yet unit length.
    const Bytes laidOut = ByteBuilder()
                              .Floats({1, 2, 3, 0.5f, 1, 1.5f, 0.5f, 1, 1.5f, 1.5f, 3, 4.5f})
                              .U32(4)
                              .U32(3)
                              .Floats({1, 0, 0, 1.5f})
                              .U8(0)
                              .Floats({0, 0, 7, 4.5f})
                              .U8(1)
                              .Floats({0, -1, 0, -1})
                              .U8(0);
    BrushData data;
    data.box = V3DAABB::FromMinsMaxs({0.5f, 1, 1.5f}, {1.5f, 3, 4.5f});
    data.flags = 4;
    data.planes = {{{1, 0, 0}, 1.5f, false}, {{0, 0, 7}, 4.5f, true}, {{0, -1, 0}, -1, false}};
    // The writer is checked against the spelled-out bytes first. Otherwise writer and reader could
    // share a mistake about the layout and still agree with each other.
    EXPECT_EQ(ToHex(EncodeBrush(data)), ToHex(laidOut)) << "the writer";

    const Bytes whole = ByteBuilder().Text("MOXB").Append(laidOut);
    ConvexBrush brush;
    MemoryFile file(whole);
    ASSERT_TRUE(brush.Load(&file));
    EXPECT_EQ(brush.GetFlags(), 4u);
    EXPECT_EQ(brush.GetAABB(), data.box);
    EXPECT_EQ(brush.GetAABB().Center, V3DVECTOR3(1, 2, 3));
    ASSERT_EQ(brush.GetPlaneCount(), 3);
    EXPECT_EQ(brush.GetPlanes()[0].plane, (HullPlane{{1, 0, 0}, 1.5f}));
    // Loading makes the normal unit length and leaves the distance as stored: 4.5, not 4.5 / 7.
    EXPECT_EQ(brush.GetPlanes()[1].plane, (HullPlane{{0, 0, 1}, 4.5f}));
    EXPECT_EQ(brush.GetPlanes()[2].plane, (HullPlane{{0, -1, 0}, -1}));
    EXPECT_EQ(
        (std::vector<bool>{brush.GetPlanes()[0].bBevel, brush.GetPlanes()[1].bBevel, brush.GetPlanes()[2].bBevel}),
        (std::vector<bool>{false, true, false}));

    // The brush that loads already holds six planes, so a refused load has to clear them. Keeping
    // the old planes, or part of the new ones, would fail the check.
    EXPECT_TRUE(RefusesEveryTruncation(whole, FromMemory([](VFile& read) {
                                           ConvexBrush loaded = UnitCube();
                                           const bool bLoaded = loaded.Load(&read);
                                           EXPECT_TRUE(bLoaded || loaded.GetPlaneCount() == 0);
                                           return bLoaded;
                                       })));
}

TEST(ConvexBrush, TheBuilderTakesHullsOfManyFaces)
{
    // A prism of 300 sides, each of which becomes a plane.
    constexpr int kSides = 300;
    HullData prism;
    // Corner 2 * i is at the bottom and 2 * i + 1 right above it; the faces below count on this
    // numbering.
    for (int i = 0; i < kSides; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * i / kSides;
        prism.vertices.push_back({10 * std::cos(angle), 0, 10 * std::sin(angle)});
        prism.vertices.push_back({10 * std::cos(angle), 4, 10 * std::sin(angle)});
    }
    for (int i = 0; i < kSides; ++i) {
        // Wraps around, so side 299 joins up with side 0.
        const int next = (i + 1) % kSides;
        // A side's normal points halfway between its two corners, which puts both at the same
        // distance along it.
        const float middle = 2 * std::numbers::pi_v<float> * (i + 0.5f) / kSides;
        const V3DVECTOR3 normal(std::cos(middle), 0, std::sin(middle));
        prism.faces.push_back({{normal, V3DDotProduct(normal, prism.vertices[2 * i])},
                               {{2 * i, {}}, {2 * next, {}}, {2 * next + 1, {}}, {2 * i + 1, {}}},
                               {}});
    }
    const ConvexHullData hull = HullOf(prism);
    const ConvexBrush brush = BrushOf(hull);
    // The prism has no top or bottom face, so its two y planes can come only from the box.
    EXPECT_GE(brush.GetPlaneCount(), kSides + 2);

    BrushTraceInfo ray = BrushTraceInfo::Ray({0, 2, -20}, {0, 0, 40});
    ASSERT_TRUE(brush.Trace(ray));
    // The wall facing the ray is at about z = -10, 10 units from the start. The tolerance of 0.01
    // amounts to 0.4 units.
    EXPECT_NEAR(ray.fFraction, 10.0f / 40, 0.01f);
}

} // namespace
