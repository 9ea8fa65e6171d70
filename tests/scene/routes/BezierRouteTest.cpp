/*
 * Feeds encoded route records to CHCBezierRoute from memory and checks the points, the timing
 * derived for each segment, and the positions and directions between two points. The tests share
 * one bent route and change single fields of it before encoding. Two kinds of failure are kept
 * apart: a broken record is refused and leaves the route empty, while unusable speeds or lengths
 * still load and only make IsWalkable false.
 */
#include "formats/scene/routes/RouteWriter.h"
#include "scene/routes/CHCBezierRoute.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"

#include <cmath>

namespace {

// New enough for each point to carry its size, which a record of version 13 lacks.
constexpr std::uint32_t kSceneVersion = 15;

bool LoadRoute(CHCBezierRoute& route, const BezierRouteDesc& desc, std::uint32_t version = kSceneVersion)
{
    // Writer and reader get the same version because the layout of a point depends on it; a
    // mismatch would shift the fields that follow.
    MemoryFile file(EncodeBezierRoute(desc, version));
    return route.Load(file, version);
}

/// Two segments that bend in the xz plane, with speeds 1, 3 and 2.
BezierRouteDesc Bend()
{
    BezierRouteDesc desc;
    desc.aCarried = {7, 8, 9};
    desc.uLoopMode = 2;
    desc.strName = "Crane";
    desc.strSecondName = "spare";
    desc.aPoints = {{.vPos = {0, 1, 0}, .vDir = {1, 0, 0}, .fSpeed = 1, .fAspect = 1, .fFOV = 40, .fSize = 1},
                    {.vPos = {10, 1, 0}, .vDir = {0, 0, 2}, .fSpeed = 3, .fAspect = 2, .fFOV = 80, .fSize = 3},
                    {.vPos = {10, 1, 10}, .vDir = {0, 0, 1}, .fSpeed = 2, .fAspect = 2, .fFOV = 80, .fSize = 3}};
    // Lengths are stored in the record rather than measured: the second segment spans 10 units in
    // a straight line but claims 15, and its timing follows the 15.
    desc.aSegments = {{.vControl1 = {3, 1, 4}, .vControl2 = {7, 5, -2}, .uStart = 0, .uEnd = 1, .fLength = 10},
                      {.vControl1 = {10, 1, 3}, .vControl2 = {10, 1, 6}, .uStart = 1, .uEnd = 2, .fLength = 15}};
    return desc;
}

TEST(BezierRoute, ReadsItsRecordAndTimesItsSegments)
{
    CHCBezierRoute route;
    ASSERT_TRUE(LoadRoute(route, Bend()));
    EXPECT_EQ(route.GetType(), CHCSceneObject::Type::BezierRoute);
    EXPECT_EQ(route.GetName(), "Crane");
    EXPECT_EQ(route.GetSecondName(), "spare");
    EXPECT_EQ(route.GetLoopMode(), 2);
    EXPECT_THAT(route.GetCarried(), testing::ElementsAre(7, 8, 9));
    ASSERT_EQ(route.GetPointCount(), 3);
    EXPECT_EQ(route.GetPoints()[1].fSize, 3);
    EXPECT_EQ(route.GetPoints()[2].fFOV, 80);

    // Speed 1 to 3 over 10 units: 5 seconds, gaining 0.4 a second; then 3 to 2 over 15 units: 6 seconds.
    ASSERT_EQ(route.GetSegmentCount(), 2);
    // The duration is the length over the mean speed, in milliseconds: 10 / ((1 + 3) / 2) = 5
    // seconds, and 15 / 2.5 = 6. The acceleration stays in units per second squared: (3 - 1) / 5 =
    // 0.4, and (2 - 3) / 6.
    EXPECT_FLOAT_EQ(route.GetSegments()[0].m_fDuration, 5000);
    EXPECT_FLOAT_EQ(route.GetSegments()[0].m_fAcceleration, 0.4f);
    EXPECT_FLOAT_EQ(route.GetSegments()[1].m_fDuration, 6000);
    EXPECT_FLOAT_EQ(route.GetSegments()[1].m_fAcceleration, -1.0f / 6);
    EXPECT_TRUE(route.IsWalkable());
}

TEST(BezierRoute, GivesPointsOfOlderScenesTheDefaultSize)
{
    CHCBezierRoute route;
    ASSERT_TRUE(LoadRoute(route, Bend(), 13));
    // The sizes 1, 3 and 3 are not carried by this version, so each point gets 0.5 instead.
    for (const CHCBezierPoint& point : route.GetPoints())
        EXPECT_EQ(point.fSize, 0.5f);
    EXPECT_EQ(route.GetPoints()[2].fFOV, 80) << "the fields after the points are read from the right place";
    EXPECT_EQ(route.GetSegmentCount(), 2);
}

TEST(BezierRoute, RefusesEveryTruncationAndLeavesNothingBehind)
{
    const std::vector<std::uint8_t> whole = EncodeBezierRoute(Bend(), kSceneVersion);
    EXPECT_TRUE(RefusesEveryTruncation(whole, FromMemory([](VFile& file) {
                                           CHCBezierRoute route;
                                           const bool bLoaded = route.Load(file, kSceneVersion);
                                           // The counts are tied to the result: all points and
                                           // segments, or none. A record cut off among its
                                           // segments must therefore also drop the points already
                                           // read.
                                           EXPECT_EQ(bLoaded ? 3 : 0, route.GetPointCount());
                                           EXPECT_EQ(bLoaded ? 2 : 0, route.GetSegmentCount());
                                           return bLoaded;
                                       })));
    // A changed byte may still leave a record that loads, so neither a particular result nor
    // particular counts are expected here.
    EXPECT_TRUE(SurvivesCorruption(whole, FromMemory([](VFile& file) {
                                       CHCBezierRoute route;
                                       return route.Load(file, kSceneVersion);
                                   })));
}

TEST(BezierRoute, RefusesASegmentThatNamesAMissingPoint)
{
    // Three points allow the indices 0 to 2. The first value is just past them; the second would
    // turn into -1 as a signed number and slip past a check of the upper bound alone.
    for (const std::uint32_t index : {3u, 0xFFFFFFFFu}) {
        BezierRouteDesc desc = Bend();
        desc.aSegments[1].uEnd = index;
        CHCBezierRoute route;
        EXPECT_FALSE(LoadRoute(route, desc)) << index;
        EXPECT_EQ(route.GetPointCount(), 0);
    }
}

TEST(BezierRoute, LoadsRoutesThatCannotBeWalked)
{
    struct Case {
        const char* what;
        std::function<void(BezierRouteDesc&)> change;
    };
    // Each case spoils the timing and not the record. Two speeds of 0 have a mean of 0 to divide
    // by; 0.001 / 2.5 is 0.4 ms; -10 / 2 is -5 seconds; 1e30 / 2 seconds is far more than an
    // integer count of milliseconds can hold.
    const Case cases[] = {
        {"points only", [](BezierRouteDesc& desc) { desc.aSegments.clear(); }},
        {"no speed at either end", [](BezierRouteDesc& desc) { desc.aPoints[0].fSpeed = desc.aPoints[1].fSpeed = 0; }},
        {"under a millisecond", [](BezierRouteDesc& desc) { desc.aSegments[1].fLength = 0.001f; }},
        {"backwards", [](BezierRouteDesc& desc) { desc.aSegments[0].fLength = -10; }},
        {"beyond the clock", [](BezierRouteDesc& desc) { desc.aSegments[0].fLength = 1e30f; }},
    };
    for (const Case& test : cases) {
        BezierRouteDesc desc = Bend();
        test.change(desc);
        CHCBezierRoute route;
        EXPECT_TRUE(LoadRoute(route, desc)) << test.what;
        EXPECT_EQ(route.GetPointCount(), 3) << test.what;
        EXPECT_FALSE(route.IsWalkable()) << test.what;
    }
}

TEST(BezierRoute, MovesItsPointsButNotTheControlPoints)
{
    CHCBezierRoute route;
    ASSERT_TRUE(LoadRoute(route, Bend()));
    route.Move(100, 0, -50);
    EXPECT_THAT(route.GetPoints()[1].vPos, IsNear({110, 1, -50}));
    EXPECT_THAT(route.GetSegments()[0].m_vControl1, IsNear({3, 1, 4}));
    // At t = 0 the curve starts at the moved point, while the inner control points keep their old
    // coordinates, so a move also changes the shape of the curve.
    EXPECT_THAT(route.GetSegments()[0].GetPos(0), IsNear({100, 1, -50}));

    route.ReleaseData();
    EXPECT_EQ(route.GetPointCount(), 0);
    EXPECT_EQ(route.GetSegmentCount(), 0);
    EXPECT_FALSE(route.IsWalkable());
}

TEST(BezierSegment, FollowsTheCubicThroughItsControlPoints)
{
    CHCBezierRoute route;
    ASSERT_TRUE(LoadRoute(route, Bend()));
    const CHCBezierSegment& segment = route.GetSegments()[0];
    // The outer two are the positions of the segment's end points, the inner two its control
    // points.
    const V3DVECTOR3 p[] = {{0, 1, 0}, {3, 1, 4}, {7, 5, -2}, {10, 1, 0}};
    for (const float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        // The Bernstein form of the same curve.
        const float s = 1 - t;
        // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, which gives x = (9 + 21 + 10) / 8 = 5,
        // y = 2.5 and z = 0.75.
        const V3DVECTOR3 expected =
            p[0] * (s * s * s) + p[1] * (3 * s * s * t) + p[2] * (3 * s * t * t) + p[3] * (t * t * t);
        EXPECT_THAT(segment.GetPos(t), IsNear(expected)) << t;
    }
}

TEST(BezierSegment, TurnsItsDirectionEvenlyBetweenTheEnds)
{
    CHCBezierRoute route;
    BezierRouteDesc desc = Bend();
    // Makes both ends of the second segment point along z with lengths 2 and 3, the case where the
    // angle between them is zero and a formula dividing by its sine would break down.
    desc.aPoints[2].vDir = {0, 0, 3};
    ASSERT_TRUE(LoadRoute(route, desc));

    // From x, length 1, to z, length 2.
    const CHCBezierSegment& turn = route.GetSegments()[0];
    // A parameter before the segment is held to its start.
    EXPECT_EQ(turn.GetDir(-1), V3DVECTOR3(1, 0, 0));
    EXPECT_EQ(turn.GetDir(1), V3DVECTOR3(0, 0, 2));
    const float half = std::sqrt(0.5f);
    // Angle and length are blended apart: half of 90 degrees is 45, half way from 1 to 2 is 1.5.
    // Blending the vectors themselves would give (0.5, 0, 1), which lies at about 63 degrees.
    EXPECT_THAT(turn.GetDir(0.5f), IsNear(V3DVECTOR3(half, 0, half) * 1.5f));
    const float sixth = 3.14159265f / 6;
    // A third of the way must be 30 degrees. The middle alone would not prove even turning,
    // because a blend of the two unit vectors also gives 45 degrees there but only about 27 here.
    EXPECT_THAT(turn.GetDir(1.0f / 3), IsNear(V3DVECTOR3(std::cos(sixth), 0, std::sin(sixth)) * (4.0f / 3)));

    // Parallel ends only change the length.
    EXPECT_THAT(route.GetSegments()[1].GetDir(0.5f), IsNear({0, 0, 2.5f}));
}

} // namespace
