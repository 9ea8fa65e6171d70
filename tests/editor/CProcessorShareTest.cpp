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
        clocks.wallNs += wallMs * kNanosecondsPerMillisecond;
        clocks.processorNs += processorMs * kNanosecondsPerMillisecond;
        return share.RestAfterFrame(clocks);
    }

    /// Rests without taking the processor.
    void Rest(std::uint32_t ms) { clocks.wallNs += ms * kNanosecondsPerMillisecond; }
};

TEST(CProcessorShare, LetsALoopWithinACoreRunWithoutRest)
{
    Loop loop;
    for (int frame = 0; frame < 100; ++frame)
        ASSERT_EQ(loop.Frame(16, 14), 0u) << frame;
}

TEST(CProcessorShare, KeepsALoopOfThreeCoresWithinNinetyPercentOfOne)
{
    Loop loop;
    const CProcessorShare::Reading start = loop.clocks;
    for (int frame = 0; frame < 1000; ++frame)
        loop.Rest(loop.Frame(10, 30));
    const double share = static_cast<double>(loop.clocks.processorNs - start.processorNs)
                         / static_cast<double>(loop.clocks.wallNs - start.wallNs);
    // Only the first frame, which nothing is measured before, is not paid back.
    EXPECT_LT(share, 0.901);
    EXPECT_GT(share, 0.899) << "rests longer than it owes";
}

TEST(CProcessorShare, NeverRestsLongerThanItsBoundAfterABusyGap)
{
    Loop loop;
    loop.Frame(16, 16);
    // A stage opened on several threads between two frames.
    EXPECT_EQ(loop.Frame(1000, 5000), CProcessorShare::kLongestRestMs);
    loop.Rest(CProcessorShare::kLongestRestMs);
    // What was beyond the bound is not owed any more: 250 + 14 - 0.9 x (250 + 16) = 24.6 ms are.
    EXPECT_EQ(loop.Frame(16, 14), 25u);
}

TEST(CProcessorShare, CountsNothingOfATimeThatItWasToldToForget)
{
    Loop loop;
    loop.Frame(16, 16);
    ASSERT_GT(loop.Frame(10, 40), 0u);
    loop.share.Forget();
    // A dialog's own preview, drawing while the loop stood.
    EXPECT_EQ(loop.Frame(60'000, 120'000), 0u);
    EXPECT_EQ(loop.Frame(16, 14), 0u);
}

} // namespace
