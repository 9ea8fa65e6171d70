/*
 * Checks how frames are paced under vertical sync, using a clock that moves when a test advances
 * it and a screen whose refresh rate the test chooses. The fixture starts with sync off; after
 * TurnOn, tests alternate Present with steps of the clock and ask the device how many milliseconds
 * are left to wait.
 */
#include "support/engine/EngineRig.h"
#include "support/foundation/TestClock.h"

#include <gmock/gmock.h>

namespace {

constexpr int kRefreshRate = 50;
constexpr int kRefreshMs = 1000 / kRefreshRate;

EngineRig::Options ScreenOf(int refreshRate)
{
    return {.prepare = [refreshRate](V3DEngine&, gpu::Adapter& adapter) { adapter.desktop.refreshRate = refreshRate; }};
}

/// Presents whenever the device says that a frame may be shown, over a millisecond at a time.
int PresentsWithin(TestClock& clock, V3DDevice& device, int milliseconds)
{
    int presents = 0;
    for (int passed = 0; passed < milliseconds; ++passed) {
        clock.Advance(1);
        if (device.GetWaitForRefresh() == 0) {
            EXPECT_TRUE(device.Present());
            ++presents;
        }
    }
    return presents;
}

class VerticalSync : public testing::Test {
protected:
    void TurnOn()
    {
        ASSERT_TRUE(m_rig.engine.SetDisplayMode(0, 0, gpu::PixelFormat::Unknown, true, true, V3DSDM_VSYNC));
    }

    // Declared before the rig, so that the clock is in place when the engine starts and outlives
    // it.
    TestClock m_clock{1000};
    EngineRig m_rig{ScreenOf(kRefreshRate)};
};

TEST_F(VerticalSync, LetsAFrameBePresentedOncePerRefreshOfTheScreen)
{
    TurnOn();
    EXPECT_EQ(PresentsWithin(m_clock, m_rig.Device(), 1000), kRefreshRate);
}

TEST_F(VerticalSync, StartsTheBeatAgainAfterALateFrame)
{
    TurnOn();
    ASSERT_TRUE(m_rig.Device().Present());
    m_clock.Advance(10 * kRefreshMs + 3);
    EXPECT_EQ(m_rig.Device().GetWaitForRefresh(), 0u);
    ASSERT_TRUE(m_rig.Device().Present());
    m_clock.Advance(5);
    // The late frame at 203 ms starts a new beat, so 20 - 5 = 15 ms remain. The old beat, due at
    // 220, would leave 12.
    EXPECT_EQ(m_rig.Device().GetWaitForRefresh(), static_cast<std::uint32_t>(kRefreshMs - 5));
}

TEST_F(VerticalSync, HoldsAFramePresentedEarlyUntilTheRefresh)
{
    TurnOn();
    ASSERT_TRUE(m_rig.Device().Present());
    m_clock.Advance(5);
    // Real time passes while the clock stands: the frame is held for at least the rest of the period.
    const std::uint64_t before = os::SystemNanoseconds();
    ASSERT_TRUE(m_rig.Device().Present());
    EXPECT_GE(os::SystemNanoseconds() - before, (kRefreshMs - 5) * os::kNanosecondsPerMillisecond);
    // Presented at 5 ms, the frame counts as shown at 20, so the next refresh is due at 40, which
    // is 35 ms from the standing clock.
    EXPECT_EQ(m_rig.Device().GetWaitForRefresh(), static_cast<std::uint32_t>(2 * kRefreshMs - 5))
        << "it was shown at the refresh that it waited for";
}

TEST_F(VerticalSync, NeverMakesAFrameWaitWhenOff)
{
    EXPECT_EQ(PresentsWithin(m_clock, m_rig.Device(), 100), 100);
}

TEST(VerticalSyncOnAScreenThatGivesNoRate, TakesItForSixtyFramesASecond)
{
    TestClock clock(1000);
    EngineRig rig(ScreenOf(0));
    ASSERT_TRUE(rig.engine.SetDisplayMode(0, 0, gpu::PixelFormat::Unknown, true, true, V3DSDM_VSYNC));
    // A period is 16 2/3 ms; one of a whole 16 or 17 ms would miss the count of 60.
    EXPECT_EQ(PresentsWithin(clock, rig.Device(), 1000), 60);
}

} // namespace
