/*
 * Checks two separate generators, VRandInt and VRand, against known sequences. Both keep their
 * state outside any object, so a test seeds them before it draws.
 */
#include "foundation/random/VRandom.h"

#include "support/foundation/TestClock.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(VRandom, TheEngineGeneratorIsParkAndMillers)
{
    VSeedRandInt(1);
    EXPECT_EQ(VRandInt(), 16807);
    EXPECT_EQ(VRandInt(), 282475249);
    EXPECT_FLOAT_EQ(VRandFloat(-1.0f, 3.0f), -1.0f + 4.0f * 0.7556053f);
    // VRandFloat took the third draw, so the check after the loop is the 10000th.
    for (int draw = 4; draw < 10000; ++draw)
        VRandInt();
    EXPECT_EQ(VRandInt(), 1043618065); // the authors' check value
}

TEST(VRandom, RandAndItsRangesRepeatForASeed)
{
    VSeedRand(1);
    EXPECT_EQ(VRand(), 41);
    EXPECT_EQ(VRand(), 18467);
    EXPECT_EQ(VRandRange(-5, 4), -5 + 6334 % 10);
    // This range has 2^32 values, a number that does not fit into 32 bits; the draw 26500 is added
    // as it is.
    EXPECT_EQ(VRandRange(INT_MIN, INT_MAX), INT_MIN + 26500);
    EXPECT_EQ(VRandRange(3, 3), 3);
    EXPECT_EQ(VRandRange(3, 2), 3);
}

TEST(VRandom, InitSeedsBothFromTheCalendar)
{
    TestClock clock;
    clock.SetLocalTime({.year = 2009, .month = 2, .day = 1});
    const std::int64_t now = os::CalendarSeconds();
    VInitRandom();
    // The engine generator is seeded with one more than the seconds, the other one with the
    // seconds as they are.
    EXPECT_EQ(VRandInt(), (now + 1) * 16807 % 2147483647);

    const int first = VRand();
    VSeedRand(static_cast<std::uint32_t>(now));
    EXPECT_EQ(VRand(), first);
}

} // namespace
