#include "formats/terrain/WaterWriter.h"
#include "foundation/random/VRandom.h"
#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLCritterKind.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/foundation/TempProgramFolder.h"
#include "terrain/water/V3DTerrainWater.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::unique_ptr<CHLCritter> Make(int iKind)
{
    std::unique_ptr<CHLCritter> pCritter = CreateCritter(iKind);
    pCritter->Reset();
    return pCritter;
}

/// The angle between the heading and the vertical, folded into 0 to π/2.
float Tilt(const CHLCritter& critter)
{
    const float fromUp = std::acos(std::clamp(critter.m_vDir.y, -1.0f, 1.0f));
    return std::min(fromUp, kPi - fromUp);
}

testing::AssertionResult IsFrame(const CHLCritter& critter)
{
    const V3DVECTOR3 axes[] = {critter.m_vDir, critter.m_vSide, critter.m_vUp};
    for (const V3DVECTOR3& axis : axes) {
        if (!(std::fabs(axis.Magnitude() - 1) < 1e-4f))
            return testing::AssertionFailure() << "an axis of length " << axis.Magnitude();
    }
    if (std::fabs(V3DDotProduct(axes[0], axes[1])) > 1e-4f || std::fabs(V3DDotProduct(axes[0], axes[2])) > 1e-4f
        || std::fabs(V3DDotProduct(axes[1], axes[2])) > 1e-4f)
        return testing::AssertionFailure() << "axes that are not perpendicular";
    return testing::AssertionSuccess();
}

TEST(CritterKind, TunesEachKind)
{
    struct Tuning {
        float fSize, fMaxForce, fMaxSpeed, fMinSpeed, fBrake, fMaxBank, fPitchLimit;
    };
    const Tuning tunings[] = {
        {0.2f, 1.5f, 2.4f, 0, 0, 0.05f, kPi / 4},          {0.2f, 3.0f, 2.0f, 0, 0, kPi / 20, kPi / 10},
        {0.2f, 5.0f, 4.0f, 0, 0, kPi / 50, 2 * kPi / 5},   {0.2f, 5.0f, 3.0f, 0, 0, kPi / 10, kPi / 50},
        {1.0f, 9.0f, 7.0f, 2.0f, 0, kPi / 4, 2 * kPi / 5}, {0.002f, 0.1f, 0.7f, 0, 0.1f, 0.001f, kPi / 4},
        {1.0f, 9.0f, 7.0f, 2.0f, 0, kPi / 4, 2 * kPi / 5},
    };
    for (int kind = 0; kind < 7; ++kind) {
        const std::unique_ptr<CHLCritter> pCritter = Make(kind);
        const Tuning& expected = tunings[kind];
        EXPECT_FLOAT_EQ(pCritter->m_fSize, expected.fSize) << kind;
        EXPECT_FLOAT_EQ(pCritter->m_fMaxForce, expected.fMaxForce) << kind;
        EXPECT_FLOAT_EQ(pCritter->m_fMaxSpeed, expected.fMaxSpeed) << kind;
        EXPECT_FLOAT_EQ(pCritter->m_fMinSpeed, expected.fMinSpeed) << kind;
        EXPECT_FLOAT_EQ(pCritter->m_fBrake, expected.fBrake) << kind;
        EXPECT_FLOAT_EQ(pCritter->m_fMaxBank, expected.fMaxBank) << kind;
        EXPECT_EQ(pCritter->m_vDir, g_vAxisZ);
        EXPECT_EQ(pCritter->m_vVel, g_vOrigin);

        // Straight up is flattened to the kind's limit.
        pCritter->SetHeading(0, 1, 0, 0);
        EXPECT_NEAR(Tilt(*pCritter), expected.fPitchLimit, 1e-4f) << kind;
        EXPECT_TRUE(IsFrame(*pCritter)) << kind;
    }
    EXPECT_FALSE(CreateCritter(7));
    EXPECT_FALSE(CreateCritter(-1));
}

TEST(Critter, FlattensASteepHeadingToItsLimitAndKeepsItsBearing)
{
    const std::unique_ptr<CHLCritter> pCritter = Make(CRITTER_FLAP);
    const float limit = 2 * kPi / 5;
    for (const V3DVECTOR3& wanted : {V3DVECTOR3(1, 10, 0), V3DVECTOR3(-3, -30, 4), V3DVECTOR3(0, -1, 0)}) {
        pCritter->SetHeading(wanted, 0);
        EXPECT_NEAR(std::fabs(pCritter->m_vDir.y), std::cos(limit), 1e-5f);
        EXPECT_EQ(pCritter->m_vDir.y > 0, wanted.y > 0);
        EXPECT_TRUE(IsFrame(*pCritter));
    }
    // Straight down keeps the bearing of the heading before, -3, 4.
    EXPECT_NEAR(pCritter->m_vDir.x / pCritter->m_vDir.z, -0.75f, 1e-4f);

    // A heading within the limit is taken as it is, with the side to the left.
    pCritter->SetHeading(0, 0, 2, 0);
    EXPECT_THAT(pCritter->m_vDir, IsNear({0, 0, 1}));
    EXPECT_THAT(pCritter->m_vSide, IsNear({-1, 0, 0}));
    EXPECT_THAT(pCritter->m_vUp, IsNear({0, 1, 0}));
}

TEST(Critter, IgnoresAHeadingTooShortToHaveADirection)
{
    const std::unique_ptr<CHLCritter> pCritter = Make(CRITTER_SWIM_A);
    pCritter->SetHeading(1, 0, 1, 0.1f);
    const CHLCritter& critter = *pCritter;
    const V3DVECTOR3 dir = critter.m_vDir, side = critter.m_vSide, up = critter.m_vUp;
    const float bank = critter.m_fBank;
    pCritter->SetHeading(0.00005f, 0, 0.00005f, 0.5f);
    EXPECT_EQ(critter.m_vDir, dir);
    EXPECT_EQ(critter.m_vSide, side);
    EXPECT_EQ(critter.m_vUp, up);
    EXPECT_EQ(critter.m_fBank, bank);
}

TEST(Critter, BanksWithinItsLimitAndTipsItsSideTowardsUp)
{
    const std::unique_ptr<CHLCritter> pSwimmer = Make(CRITTER_SWIM_A);
    pSwimmer->SetHeading(0, 0, 1, 1.0f);
    EXPECT_FLOAT_EQ(pSwimmer->m_fBank, kPi / 20);
    EXPECT_TRUE(IsFrame(*pSwimmer));
    // Level, the side rises out of the plane by the sine of the bank for each unit across.
    EXPECT_NEAR(pSwimmer->m_vSide.y / -pSwimmer->m_vSide.x, std::sin(kPi / 20), 1e-5f);

    // The winged kinds keep a tenth of the way to the bank, but roll by all of it.
    const std::unique_ptr<CHLCritter> pWinged = Make(CRITTER_FLAP);
    pWinged->SetHeading(0, 0, 1, 0.5f);
    EXPECT_FLOAT_EQ(pWinged->m_fBank, 0.05f);
    EXPECT_NEAR(pWinged->m_vSide.y / -pWinged->m_vSide.x, std::sin(0.5f), 1e-5f);
}

TEST(Critter, LimitsLengthsBothWays)
{
    EXPECT_THAT(CritterLimitLength({3, 0, 4}, 0, 1), IsNear({0.6f, 0, 0.8f}));
    EXPECT_THAT(CritterLimitLength({3, 0, 4}, 1, 6), IsNear({3, 0, 4}));
    EXPECT_THAT(CritterLimitLength({0.3f, 0, 0.4f}, 2, 6), IsNear({1.2f, 0, 1.6f}));
    EXPECT_EQ(CritterLimitLength(g_vOrigin, 2, 6), g_vOrigin);
    EXPECT_EQ(CritterNormalize({1e-7f, 0, 0}), g_vOrigin);
}

TEST(Critter, BrakesByAFractionKeptWithinOne)
{
    const std::unique_ptr<CHLCritter> pCritter = Make(CRITTER_FLUTTER);
    pCritter->m_vVel = {2, 0, 4};
    pCritter->Brake(-1);
    EXPECT_EQ(pCritter->m_vVel, V3DVECTOR3(2, 0, 4));
    pCritter->Brake(0.25f);
    EXPECT_THAT(pCritter->m_vVel, IsNear({1.5f, 0, 3}));
    pCritter->Brake(1.5f);
    EXPECT_EQ(pCritter->m_vVel, g_vOrigin);
}

TEST(Critter, PredictsWithoutMoving)
{
    const std::unique_ptr<CHLCritter> pCritter = Make(CRITTER_FLAP);
    pCritter->m_vPos = {1, 2, 3};
    pCritter->m_vVel = {4, 0, 0};
    pCritter->SetSteer(0, 10, 0);
    EXPECT_THAT(pCritter->m_vSteer, IsNear({0, 9, 0})) << "limited to the largest force";

    // v = (4, 0, 0) + 0.21 × (0, 9, 0) × 0.5 s, then half a second along it.
    EXPECT_THAT(pCritter->Predict(500), IsNear(V3DVECTOR3(1, 2, 3) + V3DVECTOR3(4, 0.945f, 0) * 0.5f));
    EXPECT_EQ(pCritter->m_vPos, V3DVECTOR3(1, 2, 3));
    EXPECT_EQ(pCritter->m_vVel, V3DVECTOR3(4, 0, 0));
}

TEST(Critter, BendsItsVelocityAtTheSameSpeed)
{
    const std::unique_ptr<CHLCritter> pCritter = Make(CRITTER_FLAP);
    pCritter->m_vVel = {4, 0, 0};
    pCritter->BendVelocity({0, 0, 4}, 0.5f);
    EXPECT_THAT(pCritter->m_vVel, IsNear(V3DVECTOR3(1, 0, 1) * (4 / std::sqrt(2.0f))));
}

TEST(Critter, WandersInThePlaneOrInSpace)
{
    VSeedRand(7);
    const std::unique_ptr<CHLCritter> pFlutter = Make(CRITTER_FLUTTER);
    const std::unique_ptr<CHLCritter> pSwimmer = Make(CRITTER_SWIM_B);
    const std::unique_ptr<CHLCritter> pWinged = Make(CRITTER_FLAP);
    bool bSwimmerRose = false;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(pFlutter->Wander(0.1f).y, 0);
        bSwimmerRose |= pSwimmer->Wander(0.1f).y != 0;
        EXPECT_LE(pSwimmer->Wander(0.1f).Magnitude(), 5.0001f);
        const V3DVECTOR3 wing = pWinged->Wander(0.1f);
        EXPECT_LE(std::max({std::fabs(wing.x), std::fabs(wing.y), std::fabs(wing.z)}), 9);
    }
    EXPECT_TRUE(bSwimmerRose);
}

TEST(Critter, FindsNoNeighboursAloneAndKeepsApartFromNearOnes)
{
    CHLCritterFlock flock;
    std::unique_ptr<CHLCritter> pAlone = Make(CRITTER_SWIM_C);
    CHLCritter& alone = *pAlone;
    flock.Add(std::move(pAlone));
    EXPECT_EQ(alone.Separation(10, -1, flock), g_vOrigin);
    EXPECT_EQ(alone.Alignment(10, -1, flock), g_vOrigin);
    EXPECT_EQ(alone.Cohesion(10, -1, flock), g_vOrigin);

    // One neighbour 0.5 to the right (within four sizes of 0.2): it pushes away by 1 / 0.5.
    std::unique_ptr<CHLCritter> pOther = Make(CRITTER_SWIM_C);
    pOther->m_vPos = {0.5f, 0, 0};
    pOther->SetHeading(1, 0, 0, 0);
    flock.Add(std::move(pOther));
    EXPECT_THAT(alone.Separation(0, -1, flock), IsNear({-2, 0, 0}));
    EXPECT_THAT(alone.Cohesion(1, -1, flock), IsNear({0.5f, 0, 0}));
    EXPECT_THAT(alone.Alignment(1, -1, flock), IsNear({1, 0, -1}));

    // Beyond the near distance, a neighbour counts only within the far one and ahead by the cosine.
    EXPECT_TRUE(alone.IsNeighbour(*flock.GetCritters()[1], 0.1f, 1, -0.1f));
    EXPECT_FALSE(alone.IsNeighbour(*flock.GetCritters()[1], 0.1f, 1, 0.1f));
    EXPECT_FALSE(alone.IsNeighbour(*flock.GetCritters()[1], 0.1f, 0.4f, -1));
    EXPECT_FALSE(alone.IsNeighbour(alone, 1, 1, -1));
}

TEST(Critter, KeepsTheWingedKindsAboveTheirLeastSpeed)
{
    const std::unique_ptr<CHLCritter> pCritter = Make(CRITTER_FLAP);
    pCritter->m_vVel = {0.5f, 0, 0};
    pCritter->Move(0.03f);
    EXPECT_NEAR(pCritter->m_vVel.Magnitude(), 2, 1e-5f);

    pCritter->m_vVel = g_vOrigin;
    pCritter->m_vSteer = g_vOrigin;
    pCritter->Move(0.03f);
    EXPECT_EQ(pCritter->m_vVel, g_vOrigin) << "a creature at rest has no way to go";
}

TEST(Critter, PullsBackOrSteersBackFromOutsideItsSphere)
{
    const std::unique_ptr<CHLCritter> pFlutter = Make(CRITTER_FLUTTER);
    pFlutter->m_vPos = {13, 0, 0};
    EXPECT_EQ(pFlutter->Contain(g_vOrigin, 14), g_vOrigin);
    // 3 beyond a radius of 10, times the largest force, unlimited.
    EXPECT_THAT(pFlutter->Contain(g_vOrigin, 10), IsNear({-4.5f, 0, 0}));

    // A swimmer heading along z: the sideways part of seeking the centre, and a pull capped at 0.4 × radius, × 2.
    const std::unique_ptr<CHLCritter> pSwimmer = Make(CRITTER_SWIM_B);
    pSwimmer->m_vPos = {11, 0, 0};
    EXPECT_THAT(pSwimmer->Contain(g_vOrigin, 10), IsNear({-5, 0, 0}));
    pSwimmer->m_vPos = {0.5f, 0, 0};
    EXPECT_THAT(pSwimmer->Contain(g_vOrigin, 0.4f), IsNear({-0.5f - 0.1f * 2, 0, 0}));
    pSwimmer->m_vPos = {1, 0, 0};
    EXPECT_THAT(pSwimmer->Contain(g_vOrigin, 0.4f), IsNear({-1 - 0.16f * 2, 0, 0}));
}

/// Water at height 0 over 64 units square about the origin.
class CritterOverWater : public testing::Test {
protected:
    CritterOverWater()
    {
        MemoryFile file(EncodeWaterArea({.fCellSize = 64}));
        auto pArea = std::make_unique<V3DWaterArea>();
        EXPECT_TRUE(pArea->Load(&m_water, &file));
        m_water.AddWaterArea(std::move(pArea));
    }

    /// Where the velocity points after one step's avoidance, from that height, going along x at that speed.
    V3DVECTOR3 AvoidFrom(int iKind, float fHeight, float fSpeed) const
    {
        const std::unique_ptr<CHLCritter> pCritter = Make(iKind);
        pCritter->m_vPos = {0, fHeight, 0};
        pCritter->m_vVel = {fSpeed, 0, 0};
        pCritter->Avoid(nullptr, const_cast<V3DTerrainWater*>(&m_water), 30);
        EXPECT_NEAR(pCritter->m_vVel.Magnitude(), fSpeed, 1e-5f) << "bending keeps the speed";
        return pCritter->m_vVel;
    }

    V3DTerrainWater m_water;
};

TEST_F(CritterOverWater, ASwimmerWellOutOfTheWaterTurnsBackDown)
{
    // Kind 1 looks 120 ms ahead and lifts the point by 0.1: 1.1 above the surface is more than its size of 0.2,
    // so the target (1, -0.4, 0) turns to (-1, -0.4, 0), and the velocity bends 0.8 of the way there.
    EXPECT_THAT(AvoidFrom(CRITTER_SWIM_A, 1, 1), IsNear(CritterNormalize({1 - 1.6f, -0.32f, 0})));
    // Just out of it, it only dives, by the least bend of 0.3.
    EXPECT_THAT(AvoidFrom(CRITTER_SWIM_A, 0.05f, 1), IsNear(CritterNormalize({1, -0.12f, 0})));
    // Under water it swims on.
    EXPECT_THAT(AvoidFrom(CRITTER_SWIM_A, -3, 1), IsNear({1, 0, 0}));
}

TEST_F(CritterOverWater, FlyersClimbAwayFromTheWater)
{
    // A metre above the point five steps ahead is under water: the bend is a tenth of the speed.
    EXPECT_THAT(AvoidFrom(CRITTER_FLUTTER, 0.5f, 2), IsNear(CritterNormalize({1.8f, 0.24f, 0}) * 2));
    EXPECT_THAT(AvoidFrom(CRITTER_FLAP, 0.5f, 5), IsNear(CritterNormalize({5 - 1.25f, 0.5f, 0}) * 5));
    EXPECT_THAT(AvoidFrom(CRITTER_FLUTTER, 1.5f, 2), IsNear({2, 0, 0}));
}

TEST(Critter, RefusesModelsThatItCannotShow)
{
    const TempProgramFolder folder;
    const std::unique_ptr<CHLCritter> pCritter = Make(CRITTER_FLUTTER);
    EXPECT_FALSE(pCritter->LoadModel("Models\\moth"));
    EXPECT_FALSE(pCritter->LoadModel("Models\\moth.png"));
    EXPECT_FALSE(pCritter->LoadModel("Models\\moth.smd"));
    EXPECT_FALSE(pCritter->IsComposite());
    pCritter->Release();
    pCritter->Release();
    EXPECT_FALSE(pCritter->LoadModel("Models\\moth.smd"));
}

} // namespace
