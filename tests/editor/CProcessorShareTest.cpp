#include "editor/CProcessorShare.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t kNanosecondsPerMillisecond = 1'000'000;

/// A loop that draws frames and rests as it is told, on clocks that only it moves.
struct Loop {
    CProcessorShare share;
    CProcessorShare::Reading clocks{.processorNs = 7 * kNanosecondsPerMillisecond, .wallNs = 3};

    /// A frame of `wallMs` on which the process took `processorMs`; the rest it is told to take.
    std::uint32_t Frame(std::uint64_t wallMs, std::uint64_t processorMs)
    {
        share.BeginFrame(clocks);
        Pass(wallMs, processorMs);
        return share.RestAfterFrame(clocks);
    }

    /// Between two frames.
    void Pass(std::uint64_t wallMs, std::uint64_t processorMs)
    {
        clocks.wallNs += wallMs * kNanosecondsPerMillisecond;
        clocks.processorNs += processorMs * kNanosecondsPerMillisecond;
    }

    /// Rests without taking the processor.
    void Rest(std::uint32_t ms) { Pass(ms, 0); }
};

TEST(CProcessorShare, LetsALoopWithinACoreRunWithoutRest)
{
    Loop loop;
    for (int frame = 0; frame < 100; ++frame)
        ASSERT_EQ(loop.Frame(16, 14), 0u) << frame;
}

TEST(CProcessorShare, KeepsALoopOfManyCoresWithinNinetyPercentOfOne)
{
    struct Case {
        std::uint64_t wallMs;
        std::uint64_t processorMs;
    };
    // Three cores; and a stage drawn on many threads, whose frame alone takes far more than a gap may add.
    for (const Case frame : {Case{10, 30}, Case{40, 330}}) {
        Loop loop;
        const CProcessorShare::Reading start = loop.clocks;
        for (int count = 0; count < 1000; ++count) {
            loop.Rest(loop.Frame(frame.wallMs, frame.processorMs));
            loop.Pass(1, 1);
        }
        const double share = static_cast<double>(loop.clocks.processorNs - start.processorNs)
                             / static_cast<double>(loop.clocks.wallNs - start.wallNs);
        EXPECT_LT(share, 0.901) << frame.processorMs;
        EXPECT_GT(share, 0.899) << frame.processorMs << ": rests longer than it owes";
    }
}

TEST(CProcessorShare, RestsNoLongerThanItsBoundAfterABusyGap)
{
    Loop loop;
    ASSERT_EQ(loop.Frame(16, 14), 0u);
    // A stage opened on several threads between two frames.
    loop.Pass(1000, 5000);
    // The gap adds its bound, and the frame 14 - 0.9 x 16 = -0.4 ms.
    EXPECT_EQ(loop.Frame(16, 14), CProcessorShare::kLongestRestForAGapMs);
    loop.Rest(CProcessorShare::kLongestRestForAGapMs);
    // What was beyond the bound is not owed any more: 249.6 - 0.9 x 250 + 14 - 0.9 x 16 = 24.2 ms are.
    EXPECT_EQ(loop.Frame(16, 14), 25u);
}

TEST(CProcessorShare, GivesBackAFrameLongerThanItsLongestRestOverTheNextRests)
{
    Loop loop;
    // 3000 - 0.9 x 100 = 2910 ms owed, and each later frame takes 9 - 0.9 x 10 = 0.
    EXPECT_EQ(loop.Frame(100, 3000), CProcessorShare::kLongestRestMs);
    for (const std::uint32_t owedMs : {2910 - 900, 2910 - 1800}) {
        loop.Rest(CProcessorShare::kLongestRestMs);
        EXPECT_EQ(loop.Frame(10, 9), CProcessorShare::kLongestRestMs) << owedMs;
    }
    loop.Rest(CProcessorShare::kLongestRestMs);
    EXPECT_EQ(loop.Frame(10, 9), 2910u - 2700u);
}

TEST(CProcessorShare, CountsNothingOfATimeThatItWasToldToForget)
{
    Loop loop;
    loop.Frame(16, 16);
    ASSERT_GT(loop.Frame(10, 40), 0u);
    loop.share.Forget();
    // A dialog's own preview, drawing while the loop stood.
    loop.Pass(60'000, 120'000);
    EXPECT_EQ(loop.Frame(16, 14), 0u);
    EXPECT_EQ(loop.Frame(16, 14), 0u);
}

} // namespace
