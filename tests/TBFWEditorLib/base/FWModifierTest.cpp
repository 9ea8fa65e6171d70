/*
 * Drives the delay and the reset of FWModifier through a small subclass, which sets a fixed step
 * offset on each tick that the base class lets act.
 */
#include "TBFWEditorLib/base/FWModifier.h"

#include <gmock/gmock.h>

namespace {

class Drift : public FWModifier {
public:
    std::unique_ptr<FWModifier> Clone() const override { return std::make_unique<Drift>(); }
    int GetKind() const override { return 7; }

    // The base call adds the time and decides whether the delay is over, so it has to come before
    // the offset is set.
    bool Tick(std::uint32_t elapsedMs) override
    {
        const bool acting = FWModifier::Tick(elapsedMs);
        if (acting)
            SetStepOffset(V3DVECTOR3(1.0f, 2.0f, 3.0f));
        return acting;
    }
};

TEST(FWModifier, ActsOnceItsDelayHasPassed)
{
    Drift immediate;
    EXPECT_TRUE(immediate.Tick(0));

    Drift delayed;
    delayed.SetDelay(100);
    // 60 + 39 = 99 is still short of 100. One more millisecond reaches the delay exactly, and that
    // is enough to act.
    EXPECT_FALSE(delayed.Tick(60));
    EXPECT_FALSE(delayed.Tick(39));
    EXPECT_TRUE(delayed.Tick(1));
    EXPECT_TRUE(delayed.Tick(1));
    EXPECT_EQ(delayed.GetElapsed(), 101u);
}

TEST(FWModifier, ClearsItsStepAndTimeButKeepsItsDelay)
{
    Drift drift;
    drift.SetDelay(10);
    drift.Tick(30);
    // Without the flag neither the elapsed time nor the step changes, though the call succeeds.
    EXPECT_TRUE(drift.Reset(false));
    EXPECT_EQ(drift.GetElapsed(), 30u);
    EXPECT_EQ(drift.GetStepOffset().y, 2.0f);

    EXPECT_TRUE(drift.Reset(true));
    EXPECT_EQ(drift.GetElapsed(), 0u);
    EXPECT_EQ(drift.GetStepOffset().x, 0.0f);
    EXPECT_EQ(drift.GetDelay(), 10u);
    // The time starts again from 0 and the delay of 10 still holds, so 9 is too early.
    EXPECT_FALSE(drift.Tick(9));
}

} // namespace
