/*
 * Runs flocks of critters through fixed time steps and checks how the whole group moves under its
 * behaviours: startled by the camera, wandering, boids, seeking and arriving. The fixture owns the
 * engine, the camera, the flock and the current behaviour. Fill installs a behaviour, adds the
 * critters and scatters them, then Tick advances the flock, and Spread and AllStillOnTheGround sum
 * up the result. The startle tests steer the flock by moving the camera between ticks. Arrival is
 * checked on single critters, and two tests do without creatures or without a behaviour.
 */
#include "engine/camera/V3DCamera.h"
#include "engine/core/V3DEngine.h"
#include "foundation/random/VRandom.h"
#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLCritterKind.h"
#include "scene/critters/CHLFlockArrive.h"
#include "scene/critters/CHLFlockBehaviour.h"
#include "scene/critters/CHLFlockStartle.h"
#include "support/foundation/MathMatchers.h"

#include <algorithm>

namespace {

// At 30 ms a step, Tick(10) covers 0.3 s and 5000 ticks cover 150 s.
constexpr int kStepMs = 30;
const V3DVECTOR3 kCentre(10, 0, 10);

/// A flock of creatures without models about a centre, with a camera that the test moves.
class FlockBehaviourTest : public testing::Test {
protected:
    FlockBehaviourTest()
    {
        // The same seed before each test makes scattering and wandering repeatable, so the limits
        // on spread are checked against the same run.
        VSeedRand(11);
        m_engine.SetActiveCamera(&m_camera);
        m_flock.SetCenter(kCentre);
        m_flock.m_fRadius = 8;
    }

    // Adds to whatever the flock already holds, so a test that fills twice has to release the
    // flock in between. It must return void because ASSERT_TRUE returns from the function; a
    // failure there ends Fill but not its caller.
    void Fill(int iKind, int iCount, int iBehaviour)
    {
        m_pBehaviour = CreateFlockBehaviour(iBehaviour, kCentre, &m_engine);
        ASSERT_TRUE(m_pBehaviour);
        // The assignment above destroyed any earlier behaviour, and the flock holds a plain
        // pointer, so the new one is handed over before the flock is used again.
        m_flock.SetBehaviour(m_pBehaviour.get());
        for (int i = 0; i < iCount; ++i) {
            std::unique_ptr<CHLCritter> pCritter = CreateCritter(iKind);
            pCritter->Reset();
            pCritter->m_vPos = kCentre;
            m_flock.Add(std::move(pCritter));
        }
        m_flock.Restart();
        m_flock.Scatter();
    }

    void Tick(int iTimes = 1)
    {
        for (int i = 0; i < iTimes; ++i)
            m_flock.Tick(nullptr, nullptr, kStepMs);
    }

    /// The largest distance of a creature from the centre.
    float Spread() const
    {
        float fMost = 0;
        for (const std::unique_ptr<CHLCritter>& pCritter : m_flock.GetCritters())
            fMost = std::max(fMost, (pCritter->m_vPos - kCentre).Magnitude());
        return fMost;
    }

    // Compares exactly, without a tolerance: landed critters must have a velocity of zero and a
    // height of 0, not merely come close. An empty flock also passes.
    bool AllStillOnTheGround() const
    {
        return std::ranges::all_of(m_flock.GetCritters(), [](const std::unique_ptr<CHLCritter>& pCritter) {
            return pCritter->m_vVel == g_vOrigin && pCritter->m_vPos.y == 0;
        });
    }

    // The cast is unchecked, so this may be called only after Fill with kStartle.
    CHLFlockStartle& Startle() const { return static_cast<CHLFlockStartle&>(*m_pBehaviour); }

    V3DEngine m_engine;
    V3DCamera m_camera;
    // Declared before the flock so that it is destroyed after it, since the flock keeps only a raw
    // pointer to it.
    std::unique_ptr<CHLFlockBehaviour> m_pBehaviour;
    CHLCritterFlock m_flock;
};

TEST_F(FlockBehaviourTest, AStartledFlockFliesOffComesBackAndLands)
{
    Fill(CRITTER_FLAP_REST, 6, CHLFlockBehaviour::kStartle);
    m_camera.SetPos({100, 5, 10});
    Tick(10);
    EXPECT_EQ(Startle().GetState(), CHLFlockStartle::kResting);
    EXPECT_TRUE(AllStillOnTheGround());

    // Nearer than 20 to the centre: off they go.
    m_camera.SetPos({25, 5, 10});
    // The camera is about 15.8 away, counting its height of 5, and a single tick is enough to
    // change the state.
    Tick();
    ASSERT_EQ(Startle().GetState(), CHLFlockStartle::kFleeing);
    Tick(30);
    EXPECT_FALSE(AllStillOnTheGround());
    EXPECT_GT(Spread(), 1);

    // Between 20 and 70 nothing changes.
    m_camera.SetPos({60, 5, 10});
    Tick(30);
    EXPECT_EQ(Startle().GetState(), CHLFlockStartle::kFleeing);

    // Beyond 70 they come back to the ground below the centre, and rest once every one is still.
    m_camera.SetPos({90, 5, 10});
    Tick();
    ASSERT_EQ(Startle().GetState(), CHLFlockStartle::kReturning);
    EXPECT_THAT(Startle().GetRestPoint(), IsNear(V3DVECTOR3(10, 0, 10)));
    int iTicks = 0;
    // The cap of 5000 ticks keeps a flock that never settles from hanging the run; the state check
    // below then fails and prints the count.
    while (Startle().GetState() == CHLFlockStartle::kReturning && iTicks < 5000) {
        Tick();
        ++iTicks;
    }
    EXPECT_EQ(Startle().GetState(), CHLFlockStartle::kResting) << iTicks;
    EXPECT_TRUE(AllStillOnTheGround());
    EXPECT_LT(Spread(), 2.5f) << "they land within two sizes of the point";

    // The same distance of about 50 that left the fleeing flock in flight leaves the resting one
    // on the ground: between the two limits, the state depends on what came before.
    m_camera.SetPos({60, 5, 10});
    Tick(10);
    EXPECT_EQ(Startle().GetState(), CHLFlockStartle::kResting);
}

TEST_F(FlockBehaviourTest, AStartleFlockWithoutACameraStaysAtRest)
{
    Fill(CRITTER_FLAP_REST, 3, CHLFlockBehaviour::kStartle);
    // Cleared after Fill, while the behaviour already holds the engine, so a missing camera has to
    // be handled during the tick.
    m_engine.SetActiveCamera(nullptr);
    Tick(10);
    EXPECT_EQ(Startle().GetState(), CHLFlockStartle::kResting);
    EXPECT_TRUE(AllStillOnTheGround());
}

TEST_F(FlockBehaviourTest, KeepsWanderersAndBoidsAboutTheirSphere)
{
    struct Case {
        int iKind, iBehaviour;
    };
    for (const Case test :
         {Case{CRITTER_FLUTTER, CHLFlockBehaviour::kWander}, Case{CRITTER_SWIM_C, CHLFlockBehaviour::kBoids},
          Case{CRITTER_FLAP, CHLFlockBehaviour::kBoids}}) {
        m_flock.ReleaseAll();
        Fill(test.iKind, 8, test.iBehaviour);
        // The cube's half side is half the radius, 4, so a corner lies 4 × √3, about 6.93, from
        // the centre.
        EXPECT_LE(Spread(), 8 * std::sqrt(3.0f) / 2) << "scattered within the cube";
        float fMost = 0;
        for (int i = 0; i < 2000; ++i) {
            Tick();
            fMost = std::max(fMost, Spread());
        }
        // Loosely: slow to turn, they swing out, but they come back.
        EXPECT_LT(fMost, 5 * 8) << test.iKind << " " << test.iBehaviour;
    }
}

TEST_F(FlockBehaviourTest, SeekersReachThePoint)
{
    // Set before Fill, which scatters by it: the half side becomes 15 and a corner lies about 26
    // away. The check for more than 16 makes sure that someone has a real way to go.
    m_flock.m_fRadius = 30;
    Fill(CRITTER_SWIM_A, 5, CHLFlockBehaviour::kSeek);
    ASSERT_GT(Spread(), 16);
    // Kept above half their top speed, they circle the point once they are there.
    Tick(400);
    float fMost = 0;
    for (int i = 0; i < 1000; ++i) {
        Tick();
        fMost = std::max(fMost, Spread());
    }
    EXPECT_LT(fMost, 8);
    for (const std::unique_ptr<CHLCritter>& pCritter : m_flock.GetCritters())
        EXPECT_GE(pCritter->m_vVel.Magnitude(), 0.9999f) << "seekers keep half their top speed";
}

TEST_F(FlockBehaviourTest, ArrivalBrakesNearThePointAndStopsOnIt)
{
    struct Case {
        int iKind;
        float fDistance;
        float fBrake;
        bool bSteers;
    };
    // Sizes 1 and 0.2: within one size it stops; within two it brakes by 1 / (D - 1), kept within 0 and 1.
    const Case cases[] = {{CRITTER_FLAP, 1, 1, false},     {CRITTER_FLAP, 0.5f, 1, false},
                          {CRITTER_FLAP, 1.5f, 1, true},   {CRITTER_FLAP, 3, 0.25f, true},
                          {CRITTER_SWIM_A, 0.3f, 0, true}, {CRITTER_SWIM_A, 0.2f, 1, false}};
    // The flapper at 1.5 gets 1 / 0.5 = 2, cut to 1. The swimmer at 0.3 gets 1 / -0.7, raised to
    // 0, because D is the plain distance and not a count of sizes.
    for (const Case& test : cases) {
        const std::unique_ptr<CHLCritter> pCritter = CreateCritter(test.iKind);
        pCritter->Reset();
        // A marker value: the flapper at 3 is beyond two sizes and must keep it, while the other
        // cases must overwrite it.
        pCritter->m_fBrake = 0.25f;
        pCritter->m_vPos = {test.fDistance, 0, 0};
        const V3DVECTOR3 steer = CHLFlockArrive::SteerToward(*pCritter, g_vOrigin);
        EXPECT_FLOAT_EQ(pCritter->m_fBrake, test.fBrake) << test.iKind << " at " << test.fDistance;
        EXPECT_EQ(steer != g_vOrigin, test.bSteers) << test.iKind << " at " << test.fDistance;
    }
}

TEST_F(FlockBehaviourTest, DoesNothingWithoutCreatures)
{
    for (int iBehaviour = 0; iBehaviour < CHLFlockBehaviour::kKindCount; ++iBehaviour) {
        std::unique_ptr<CHLFlockBehaviour> pBehaviour = CreateFlockBehaviour(iBehaviour, kCentre, &m_engine);
        ASSERT_TRUE(pBehaviour) << iBehaviour;
        CHLCritterFlock empty;
        empty.SetBehaviour(pBehaviour.get());
        empty.Scatter();
        empty.Restart();
        empty.Tick(nullptr, nullptr, kStepMs);
        EXPECT_TRUE(empty.GetCritters().empty());
    }
    EXPECT_FALSE(CreateFlockBehaviour(6, kCentre, &m_engine));
    EXPECT_FALSE(CreateFlockBehaviour(-1, kCentre, &m_engine));
}

TEST_F(FlockBehaviourTest, PlacesAboutTheCentreWithoutABehaviour)
{
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<CHLCritter> pCritter = CreateCritter(CRITTER_FLAP);
        pCritter->Reset();
        m_flock.Add(std::move(pCritter));
    }
    m_flock.Scatter();
    for (const std::unique_ptr<CHLCritter>& pCritter : m_flock.GetCritters()) {
        const V3DVECTOR3 offset = pCritter->m_vPos - kCentre;
        EXPECT_LE(std::max({std::fabs(offset.x), std::fabs(offset.y), std::fabs(offset.z)}), 4);
        // This kind starts with a least speed of 2, so zero shows that adding or scattering
        // cleared it.
        EXPECT_EQ(pCritter->m_fMinSpeed, 0);
        // Forward at half to all of the top speed.
        const float fSpeed = V3DDotProduct(pCritter->m_vVel, pCritter->m_vDir);
        // The product with the unit heading measures forward speed, so sideways or backward motion
        // would fall short of 3.5, half the top speed of 7.
        EXPECT_GE(fSpeed, 3.5f);
        EXPECT_LE(fSpeed, 7);
    }
    m_flock.Tick(nullptr, nullptr, kStepMs);
}

} // namespace
