/*
 * Checks the two modifiers that move firework particles: a ring that flies outward in one plane
 * and a parabola that also falls. Setters choose speed and drag, Clear starts the flight from
 * them, and each Tick in milliseconds leaves the movement of that tick in GetStepOffset.
 * Directions are drawn at random, so the tests mostly check lengths and dot products instead of
 * fixed vectors. Archiving, cloning and property rows are checked for both kinds or for the one
 * that shows the rule.
 */
#include "TBFWEditorLib/art/FWModifierParabola.h"
#include "TBFWEditorLib/art/FWModifierRing.h"
#include "foundation/random/VRandom.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>

namespace {

float Length(const V3DVECTOR3& v)
{
    return v.Magnitude();
}

class Flight : public testing::Test {
protected:
    // A fixed seed makes the random axes and directions the same for each run of a test.
    Flight() { VSeedRandInt(12345); }
};

TEST_F(Flight, ARingStepsAlongItsDirectionAndSlowsByTheDrag)
{
    FWModifierRing ring;
    ring.SetDefault();
    ring.Clear();
    EXPECT_TRUE(ring.Tick(100));
    // The step uses the speed before drag: 20 × 0.1 s = 2. Only then does the speed drop to 18.
    EXPECT_NEAR(Length(ring.GetStepOffset()), 2.0f, 1e-5f);
    EXPECT_NEAR(V3DDotProduct(ring.GetStepOffset(), ring.GetDirection()), 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ring.GetCurrentSpeed(), 18.0f);

    // A long tick stops it rather than turning it round; no drag keeps the speed.
    EXPECT_TRUE(ring.Tick(2000));
    EXPECT_EQ(ring.GetCurrentSpeed(), 0.0f);
    ring.SetDrag(0.0f);
    // Clear brings the current speed back from 0 to the set speed of 20.
    ring.Clear();
    ring.Tick(500);
    EXPECT_FLOAT_EQ(ring.GetCurrentSpeed(), 20.0f);
}

TEST_F(Flight, ModifiersStandStillUntilTheirDelayHasPassed)
{
    FWModifierRing ring;
    FWModifierParabola parabola;
    for (FWModifier* pModifier : std::initializer_list<FWModifier*>{&ring, &parabola}) {
        pModifier->SetDefault();
        pModifier->Clear();
        pModifier->SetDelay(150);
        // After 100 ms the delay of 150 has not passed, so the step is zero, yet Tick still
        // returns true. The second tick reaches 200 ms and moves.
        EXPECT_TRUE(pModifier->Tick(100));
        EXPECT_EQ(pModifier->GetStepOffset(), V3DVECTOR3());
        pModifier->Tick(100);
        EXPECT_GT(Length(pModifier->GetStepOffset()), 0.0f);
    }
}

TEST_F(Flight, TheShotsOfOneRingLieInAPlaneThatNeverLiesFlat)
{
    FWModifierRing ring;
    for (int firework = 0; firework < 50; ++firework) {
        ring.NewFirework();
        const V3DVECTOR3 axis = ring.GetAxis();
        EXPECT_NEAR(Length(axis), 1.0f, 1e-5f);
        // The ratio of 0.4 keeps the axis at least about 21.8° away from the x-y plane.
        EXPECT_GE(std::abs(axis.z) / std::hypot(axis.x, axis.y), 0.4f);
        for (int shot = 0; shot < 3; ++shot) {
            ring.NextShot();
            EXPECT_NEAR(Length(ring.GetDirection()), 1.0f, 1e-5f);
            // Each shot is at right angles to the axis drawn by NewFirework, which is what puts
            // the shots in one plane; NextShot must not change that axis.
            EXPECT_NEAR(V3DDotProduct(ring.GetDirection(), axis), 0.0f, 1e-5f);
        }
    }
}

TEST_F(Flight, AParabolaFallsTowardTheSpeedWhereDragMatchesGravity)
{
    FWModifierParabola parabola;
    parabola.SetDefault();
    // Without a flight speed only the fall is left, which is why x stays exactly 0 below.
    parabola.SetSpeed(0.0f);
    parabola.Clear();
    float lastY = 0.0f;
    for (int tick = 0; tick < 3000; ++tick) {
        parabola.Tick(10);
        lastY = parabola.GetStepOffset().y;
    }
    // The fall settles where 0.1 × v² equals 9.8, so v = √98, about 9.9. The 3000 ticks of 10 ms
    // give it 30 seconds to get there.
    EXPECT_NEAR(parabola.GetFallSpeed(), std::sqrt(98.0f), 0.01f);
    EXPECT_NEAR(lastY, -std::sqrt(98.0f) * 0.01f, 1e-3f);
    EXPECT_EQ(parabola.GetStepOffset().x, 0.0f);

    // The flight slows by the square of its speed: 20 − 0.1 × 400 × 0.1 after one tick of 100 ms.
    parabola.SetSpeed(20.0f);
    parabola.Clear();
    parabola.Tick(100);
    EXPECT_FLOAT_EQ(parabola.GetCurrentSpeed(), 16.0f);
    // The first step measures 20 × 0.1 s = 2 along the direction, so the fall built up before
    // Clear leaves no trace in it.
    EXPECT_NEAR(V3DDotProduct(parabola.GetStepOffset(), parabola.GetDirection()), 2.0f, 1e-5f);
}

TEST_F(Flight, ArchivesSpeedAndDragInTheirOwnOrderAndDrawsNewDirections)
{
    FWModifierRing ring;
    ring.SetDefault();
    ring.SetSpeed(12.5f);
    ring.SetDrag(0.25f);
    FWModifierParabola parabola;
    parabola.SetDefault();
    parabola.SetSpeed(12.5f);
    parabola.SetDrag(0.25f);

    // 12.5 is 0x41480000 and 0.25 is 0x3E800000, lowest byte first. The ring writes speed then
    // drag, the parabola drag then speed, so swapping either order would misread stored data.
    const Bytes speedFirst{0x00, 0x00, 0x48, 0x41, 0x00, 0x00, 0x80, 0x3E};
    const Bytes dragFirst{0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x48, 0x41};
    const Bytes ringBytes = StoreArchive([&](FWArchive& ar) { ring.Serialize(ar); });
    EXPECT_EQ(ringBytes, speedFirst);
    EXPECT_EQ(StoreArchive([&](FWArchive& ar) { parabola.Serialize(ar); }), dragFirst);

    FWModifierRing loaded;
    EXPECT_EQ(LoadArchive(ringBytes, [&](FWArchive& ar) { loaded.Serialize(ar); }), std::nullopt);
    EXPECT_EQ(loaded.GetSpeed(), 12.5f);
    EXPECT_EQ(loaded.GetDrag(), 0.25f);
    // Axis and direction are not among the eight bytes; loading draws new ones, and the new
    // direction must still fit the new axis.
    EXPECT_NE(loaded.GetAxis(), ring.GetAxis());
    EXPECT_NEAR(V3DDotProduct(loaded.GetDirection(), loaded.GetAxis()), 0.0f, 1e-5f);

    FWModifierParabola loadedParabola;
    EXPECT_EQ(LoadArchive(dragFirst, [&](FWArchive& ar) { loadedParabola.Serialize(ar); }), std::nullopt);
    EXPECT_EQ(loadedParabola.GetSpeed(), 12.5f);
    EXPECT_EQ(loadedParabola.GetDrag(), 0.25f);
    EXPECT_NE(loadedParabola.GetDirection(), parabola.GetDirection());

    for (std::size_t length = 0; length < speedFirst.size(); ++length)
        EXPECT_EQ(LoadArchive(Prefix(speedFirst, length), [&](FWArchive& ar) { loaded.Serialize(ar); }),
                  FWArchiveCause::ReadFailed)
            << length;
}

TEST_F(Flight, ClonesItsSettingsButNotItsTimeAndEditsThemAsTwoRows)
{
    FWModifierRing ring;
    ring.SetDefault();
    ring.SetSpeed(30.0f);
    ring.Clear();
    ring.SetDelay(40);
    // Passing the delay of 40 gives the ring a step to copy, and a delay and time that the copy
    // must not take over.
    ring.Tick(100);
    const auto pCopy = ring.Clone();
    const auto& copy = static_cast<const FWModifierRing&>(*pCopy);
    EXPECT_EQ(copy.GetRuntimeClass(), &FWModifierRing::kRuntimeClass);
    EXPECT_EQ(copy.GetSpeed(), 30.0f);
    EXPECT_EQ(copy.GetAxis(), ring.GetAxis());
    EXPECT_EQ(copy.GetDirection(), ring.GetDirection());
    EXPECT_EQ(copy.GetStepOffset(), ring.GetStepOffset());
    EXPECT_EQ(copy.GetDelay(), 0u);
    EXPECT_EQ(copy.GetElapsed(), 0u);
    EXPECT_EQ(copy.GetKind(), 1);
    EXPECT_EQ(FWModifierParabola().GetKind(), 0);

    FWPropertyRows rows;
    FWModifierParabola parabola;
    parabola.FillParams(rows);
    ASSERT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(rows[0].strName, VWString(u"爆炸初速度"));
    // SetDefault was not called here, so a newly made parabola already holds the speed of 20.
    EXPECT_EQ(rows[0].value, GFX_PROPERTY(20.0f));
    EXPECT_EQ(rows[0].maximum, GFX_PROPERTY(40.0f));
    EXPECT_EQ(rows[1].strName, VWString(u"阻力系数"));
    EXPECT_EQ(rows[1].minimum, GFX_PROPERTY(0.0f));
    EXPECT_EQ(rows[1].maximum, GFX_PROPERTY(1.0f));

    rows[0].value = GFX_PROPERTY(35);
    rows[1].value = GFX_PROPERTY(0.5f);
    parabola.TakeParams(rows);
    EXPECT_EQ(parabola.GetSpeed(), 35.0f);
    EXPECT_EQ(parabola.GetDrag(), 0.5f);
    rows[0].value = GFX_PROPERTY(std::uint32_t{12});
    // The rows came from the parabola, but both kinds put speed in row 0 and drag in row 1, so the
    // ring takes 12 and the 0.5 still there.
    ring.TakeParams(rows);
    EXPECT_EQ(ring.GetSpeed(), 12.0f);
    EXPECT_EQ(ring.GetDrag(), 0.5f);
}

} // namespace
