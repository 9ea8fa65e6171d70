/*
 * Moves a CHCRouteWalker along routes in ticks of milliseconds and compares where it stands with
 * positions worked out from speed and time. A route is loaded first, then bound to the walker, and
 * Play chooses what happens at the end before the ticks begin. The elapsed time is the state that
 * matters: it determines the segment and the progress along it, from which position, direction and
 * size are blended. Turning round mirrors that time instead of running it backwards.
 */
#include "formats/scene/routes/RouteWriter.h"
#include "scene/routes/CHCBezierRoute.h"
#include "scene/routes/CHCRouteWalker.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"

namespace {

constexpr std::uint32_t kSceneVersion = 15;

/// Loads what it is given, and walks it.
class RouteWalkerTest : public testing::Test {
protected:
    void Load(const BezierRouteDesc& desc)
    {
        MemoryFile file(EncodeBezierRoute(desc, kSceneVersion));
        // A fatal assertion leaves only this function, so after a failed load the walker is not
        // bound and the calling test still goes on.
        ASSERT_TRUE(m_route.Load(file, kSceneVersion));
        m_walker.Bind(&m_route);
    }

    /// Ten units along x at speed 2, in two segments of 5.
    void LoadStraight() { Load(StraightRoute({0, 0, 0}, {10, 0, 0}, 3, 2)); }

    /// Where the walker stands after each of the ticks.
    std::vector<float> Walk(std::initializer_list<int> ticks)
    {
        std::vector<float> xs;
        for (const int dt : ticks) {
            m_walker.Tick(dt);
            xs.push_back(m_walker.GetPos().x);
        }
        return xs;
    }

    // Declared ahead of the walker, which is bound to its address, so that the route is destroyed
    // last.
    CHCBezierRoute m_route;
    CHCRouteWalker m_walker;
};

using testing::FloatNear;
using testing::Pointwise;

TEST_F(RouteWalkerTest, TakesTheLengthOverTheSpeed)
{
    Load(StraightRoute({0, 0, 0}, {10, 0, 0}, 2, 2));
    EXPECT_EQ(m_walker.GetTotalTime(), 5000);
    EXPECT_EQ(m_route.GetSegments()[0].m_fAcceleration, 0);
    ASSERT_TRUE(m_walker.Play(CHCRouteWalker::kOnce));
    // The running times are 1000, 2500, 4999 and 5000 ms at 2 units a second. Landing exactly on
    // the total already counts as finished.
    EXPECT_THAT(Walk({1000, 1500, 2499, 1}), Pointwise(FloatNear(1e-3f), {2.0f, 5.0f, 9.998f, 10.0f}));
    EXPECT_TRUE(m_walker.IsFinished());
}

TEST_F(RouteWalkerTest, SpeedsUpAlongTheSegmentAndCoversExactlyItsLength)
{
    BezierRouteDesc desc = StraightRoute({0, 0, 0}, {10, 0, 0}, 2, 1);
    desc.aPoints[1].fSpeed = 3;
    Load(desc);
    ASSERT_TRUE(m_walker.Play(CHCRouteWalker::kOnce));
    // x = t + 0.2 t² over 5 seconds.
    m_walker.Tick(2000);
    int iSegment = -1;
    // The progress is a share of the length and not of the time: after 2 of 5 seconds x = 2 + 0.2
    // x 4 = 2.8 of 10 units, hence 0.28 and not 0.4.
    EXPECT_FLOAT_EQ(m_walker.GetProgress(&iSegment), 0.28f);
    EXPECT_EQ(iSegment, 0);
    m_walker.Tick(2999);
    EXPECT_NEAR(m_walker.GetProgress(nullptr), 1, 1e-3);
}

TEST_F(RouteWalkerTest, StopsLoopsOrTurnsBackAtTheEnd)
{
    // 2500 ms a segment; a tick crosses into the next segment at most. Turning back mirrors the time, so that what
    // a tick overshoots the end by is spent there.
    struct Case {
        int iMode;
        std::vector<float> xs;
    };
    // The third tick reaches 6000 of 5000 ms. Looping keeps 1000 ms, x = 2, and a later landing on
    // exactly 5000 is already the start, x = 0. Turning back makes it 5000 - 6000 = -1000, held at
    // the end; the next ticks give 1000 and 3000 ms of the way back, x = 8 and 4.
    const Case cases[] = {
        {CHCRouteWalker::kOnce, {4, 8, 10, 10, 10}},
        {CHCRouteWalker::kLoop, {4, 8, 2, 6, 0}},
        {CHCRouteWalker::kBackAndForth, {4, 8, 10, 8, 4}},
    };
    for (const Case& test : cases) {
        LoadStraight();
        ASSERT_TRUE(m_walker.Play(test.iMode));
        EXPECT_THAT(Walk({2000, 2000, 2000, 2000, 2000}), Pointwise(FloatNear(1e-3f), test.xs)) << test.iMode;
    }
}

TEST_F(RouteWalkerTest, StaysAtTheEndOfARouteThatEnds)
{
    LoadStraight();
    ASSERT_TRUE(m_walker.Play(CHCRouteWalker::kOnce));
    Walk({3000, 3000});
    ASSERT_TRUE(m_walker.IsFinished());
    EXPECT_FALSE(m_walker.IsPlaying());
    int iSegment = -1;
    // A finished walker reports the end of the last segment, not the start of a further one. The
    // 1000 ms beyond the total are dropped, and later ticks no longer add time.
    EXPECT_EQ(m_walker.GetProgress(&iSegment), 1);
    EXPECT_EQ(iSegment, 1);
    EXPECT_EQ(m_walker.GetElapsedTime(), 5000);
    m_walker.Tick(700);
    EXPECT_EQ(m_walker.GetElapsedTime(), 5000);
    EXPECT_THAT(m_walker.GetPos(), IsNear({10, 0, 0}));
}

TEST_F(RouteWalkerTest, RunsBackOverTheSegmentsAndThenForwardAgain)
{
    LoadStraight();
    ASSERT_TRUE(m_walker.Play(CHCRouteWalker::kBackAndForth));
    // The ticks land exactly on the joint and on the end. Reaching 5000 ms turns the walker at
    // once with no time left over, so the next 1000 ms already lead back to 8.
    EXPECT_THAT(Walk({2500, 2500, 1000}), Pointwise(FloatNear(1e-3f), {5, 10, 8}));
    EXPECT_FALSE(m_walker.IsForward());
    // Times on the way back are 2500, 3500 and 5000 ms, counted from the far end. The last one
    // turns the walker forward again at x = 0.
    EXPECT_THAT(Walk({1500, 1000, 1500}), Pointwise(FloatNear(1e-3f), {5, 3, 0}));
    EXPECT_TRUE(m_walker.IsForward());
    EXPECT_THAT(Walk({1000, 1500}), Pointwise(FloatNear(1e-3f), {2, 5}));
}

TEST_F(RouteWalkerTest, AddsOnlyTheRemainderOfATickLongerThanTheRoute)
{
    LoadStraight();
    ASSERT_TRUE(m_walker.Play(CHCRouteWalker::kLoop));
    m_walker.Tick(3 * 5000 + 1000);
    // Of the 16000 ms, three whole rounds of 5000 fall away and 1000 remain, which is x = 2.
    EXPECT_EQ(m_walker.GetElapsedTime(), 1000);
    EXPECT_THAT(m_walker.GetPos(), IsNear({2, 0, 0}));
}

TEST_F(RouteWalkerTest, TurnsItsTimelineRoundWhereItStands)
{
    LoadStraight();
    ASSERT_TRUE(m_walker.Play(CHCRouteWalker::kLoop));
    Walk({1000, 2000});
    // After 3000 ms the walker stands at 6. Mirroring makes this 5000 - 3000 = 2000 ms from the
    // far end, the same place, so it does not jump; 1000 ms later it is at 4.
    m_walker.SetDirection(false);
    EXPECT_THAT(m_walker.GetPos(), IsNear({6, 0, 0}));
    EXPECT_THAT(Walk({1000}), Pointwise(FloatNear(1e-3f), {4.0f}));

    CHCRouteWalker idle;
    idle.Bind(&m_route);
    // Mirroring here would turn the elapsed time of 0 into the full 5000.
    idle.SetDirection(false);
    EXPECT_EQ(idle.GetElapsedTime(), 0) << "only a walker that plays mirrors its time";
}

TEST_F(RouteWalkerTest, BlendsTheStateOfTheTwoEndsOfItsSegment)
{
    BezierRouteDesc desc = StraightRoute({0, 0, 0}, {10, 0, 0}, 2, 2);
    desc.aPoints[0] = {.vPos = {0, 0, 0}, .vDir = {1, 0, 0}, .fSpeed = 2, .fAspect = 1, .fFOV = 40, .fSize = 1};
    desc.aPoints[1] = {.vPos = {10, 0, 0}, .vDir = {0, 0, 1}, .fSpeed = 2, .fAspect = 2, .fFOV = 80, .fSize = 3};
    Load(desc);

    CHCRouteWalker::State state;
    ASSERT_TRUE(m_walker.GetState(state)) << "a bound walker stands at the start";
    EXPECT_THAT(state.vPos, IsNear({0, 0, 0}));
    EXPECT_EQ(m_walker.GetSize(), 1);

    ASSERT_TRUE(m_walker.Play(CHCRouteWalker::kOnce));
    // A quarter of the 5000 ms at constant speed, so each value goes a quarter of the way: 1 +
    // 0.25 for the aspect, 40 + 10 for the FOV, 1 + 0.5 for the size, and 22.5 of 90 degrees for
    // the direction.
    m_walker.Tick(1250);
    ASSERT_TRUE(m_walker.GetState(state));
    EXPECT_THAT(state.vPos, IsNear({2.5f, 0, 0}));
    EXPECT_FLOAT_EQ(state.fAspect, 1.25f);
    EXPECT_FLOAT_EQ(state.fFOV, 50);
    EXPECT_FLOAT_EQ(m_walker.GetSize(), 1.5f);
    EXPECT_THAT(state.vDir, IsNear(V3DVECTOR3(std::cos(3.14159265f / 8), 0, std::sin(3.14159265f / 8))));
}

TEST_F(RouteWalkerTest, RefusesToPlayWhatCannotBeWalked)
{
    CHCRouteWalker unbound;
    EXPECT_FALSE(unbound.Play(CHCRouteWalker::kLoop));
    CHCRouteWalker::State state;
    EXPECT_FALSE(unbound.GetState(state));
    EXPECT_EQ(unbound.GetPos(), g_vOrigin);
    EXPECT_EQ(unbound.GetSize(), 0);
    // Without a route the queries fall back on the origin and 0, yet a tick still returns true.
    EXPECT_TRUE(unbound.Tick(100));

    // Speed 0 leaves the route without a usable duration. Its start lies away from the origin, so
    // that the origin returned below is clearly the fallback and not the first point.
    BezierRouteDesc desc = StraightRoute({1, 2, 3}, {10, 0, 0}, 2, 0);
    Load(desc);
    EXPECT_FALSE(m_walker.Play(CHCRouteWalker::kLoop));
    m_walker.Tick(100);
    EXPECT_FALSE(m_walker.GetState(state));
    EXPECT_EQ(m_walker.GetPos(), g_vOrigin);

    desc.aSegments.clear();
    CHCBezierRoute pointsOnly;
    MemoryFile file(EncodeBezierRoute(desc, kSceneVersion));
    ASSERT_TRUE(pointsOnly.Load(file, kSceneVersion));
    m_walker.Bind(&pointsOnly);
    EXPECT_FALSE(m_walker.Play(CHCRouteWalker::kOnce));
    EXPECT_FALSE(m_walker.GetState(state));
}

TEST_F(RouteWalkerTest, StopsWalkingARouteEmptiedUnderIt)
{
    LoadStraight();
    ASSERT_TRUE(m_walker.Play(CHCRouteWalker::kLoop));
    m_walker.Tick(1000);
    // The walker is still bound and playing at this point, so it has to notice that the segments
    // it was walking are gone.
    m_route.ReleaseData();
    m_walker.Tick(4000);
    // Starts at -1 so that the 0 expected below shows that the walker wrote an index even without
    // a segment.
    int iSegment = -1;
    EXPECT_EQ(m_walker.GetProgress(&iSegment), 0);
    EXPECT_EQ(iSegment, 0);
    EXPECT_EQ(m_walker.GetPos(), g_vOrigin);
    EXPECT_EQ(m_walker.GetSize(), 0);
}

} // namespace
