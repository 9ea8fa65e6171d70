/*
 * Checks the time functions and the frame counter on a clock set by hand. Start values around 2^32
 * milliseconds show where the 32-bit reading wraps while the 64-bit one goes on. Tests advance the
 * clock before they read it, so the results are exact.
 */
#include "foundation/time/VTime.h"

#include "foundation/time/VFPSCounter.h"
#include "support/foundation/TestClock.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t kWrap = std::uint64_t{1} << 32;

TEST(VTime, AllClocksReadTheSameTime)
{
    TestClock clock(kWrap + 5);
    // One nanosecond short of a millisecond: the microseconds gain 999 and the milliseconds
    // nothing.
    clock.AdvanceNanoseconds(999'999);
    EXPECT_EQ(VGetMilliSecond(), kWrap + 5);
    EXPECT_EQ(VGetMilliSecond32(), 5u);
    EXPECT_EQ(VGetMicroSecond(), (kWrap + 5) * 1000 + 999);
    EXPECT_EQ(VGetCPUTick() / (VGetCPUFrequency() / 1000), kWrap + 5);
}

TEST(VTime, RunsOnFromWhereItWasSet)
{
    {
        const TestClock clock(kWrap);
    }
    // With the test clock gone, time runs on from its last value; the hour's margin allows for a
    // slow machine.
    os::Sleep(1);
    EXPECT_GT(VGetMilliSecond(), kWrap);
    EXPECT_LT(VGetMilliSecond(), kWrap + 3'600'000);
}

TEST(VTime, SplitsTheLocalTime)
{
    TestClock clock;
    clock.SetLocalTime({.year = 2024, .month = 2, .day = 29, .hour = 23, .minute = 58, .second = 59});
    std::array<std::uint16_t, 6> parts{};
    // The fourth value is the weekday, Thursday as 4, and the null pointer skips the minutes.
    VGetSystemTime(&parts[0], &parts[1], &parts[2], &parts[3], &parts[4], nullptr, &parts[5]);
    EXPECT_EQ(parts, (std::array<std::uint16_t, 6>{2024, 2, 29, 4, 23, 59}));
}

TEST(VFPSCounter, UpdatesAfterASecondEvenAcrossTheWrap)
{
    for (const std::uint64_t start : {std::uint64_t{0}, kWrap - 500}) {
        TestClock clock(start);
        VFPSCounter counter;
        counter.Init();
        bool updated = true;
        for (int frame = 0; frame < 4; ++frame) {
            clock.Advance(250);
            counter.Tick(&updated);
            // Four frames make exactly 1000 ms, which is not yet enough; until the first update
            // the rate reads 60.
            EXPECT_FALSE(updated);
        }
        EXPECT_EQ(counter.GetFPS(), 60.0f);

        clock.Advance(250);
        counter.Tick(&updated);
        EXPECT_TRUE(updated);
        // 5 frames in 1.25 s.
        EXPECT_EQ(counter.GetFPS(), 4.0f);

        clock.Advance(2000);
        counter.Tick();
        EXPECT_EQ(counter.GetFPS(), 0.5f);
    }
}

} // namespace
