#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterKind.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/terrain/TerrainRig.h"

namespace {

/// Flat ground at height 2 about the origin.
class CritterOverGround : public FileLayerTest {
protected:
    CritterOverGround() : m_rig(m_folder)
    {
        TerrainDesc ground;
        ground.height = [](float, float) { return 2.0f; };
        m_rig.Write(ground);
        m_pTerrain = m_rig.Load();
    }

    /// The velocity after one step's avoidance, from that height, going along x at that speed.
    V3DVECTOR3 AvoidFrom(int iKind, float fHeight, const V3DVECTOR3& vVel) const
    {
        const std::unique_ptr<CHLCritter> pCritter = CreateCritter(iKind);
        pCritter->Reset();
        pCritter->m_vPos = {0, fHeight, 0};
        pCritter->m_vVel = vVel;
        pCritter->Avoid(m_pTerrain.get(), nullptr, 30);
        EXPECT_NEAR(pCritter->m_vVel.Magnitude(), vVel.Magnitude(), 1e-5f) << "bending keeps the speed";
        return pCritter->m_vVel;
    }

    TerrainRig m_rig;
    std::unique_ptr<V3DTerrain2> m_pTerrain;
};

TEST_F(CritterOverGround, LowFlyersStayBetweenHalfAMetreAndFiveAboveIt)
{
    ASSERT_TRUE(m_pTerrain);
    // Kind 0 looks 150 ms ahead. 1.5 above the ceiling bends 0.6 of the way down to -0.2 of its top speed.
    EXPECT_THAT(AvoidFrom(CRITTER_FLUTTER, 8.5f, {2, 0, 0}), IsNear(CritterNormalize({2, -0.288f, 0}) * 2));
    // 0.3 below the floor bends 0.15 of the way to half across and up at 0.3 of its top speed.
    EXPECT_THAT(AvoidFrom(CRITTER_FLUTTER, 2.2f, {2, 0, 0}), IsNear(CritterNormalize({1.85f, 0.108f, 0}) * 2));
    EXPECT_THAT(AvoidFrom(CRITTER_FLUTTER, 4, {2, 0, 0}), IsNear({2, 0, 0}));
}

TEST_F(CritterOverGround, WingsKeepAClearanceThatGrowsWithTheSpeed)
{
    ASSERT_TRUE(m_pTerrain);
    // At about 5 a second the clearance is about 1. From 0.8 above, falling 1 a second, the point 150 ms ahead lies
    // e within it, and the velocity bends that far to half across and up at 0.1 of the top speed.
    const V3DVECTOR3 vel(5, -1, 0);
    const float e = 2 + 0.2f * vel.Magnitude() - 2.65f;
    EXPECT_THAT(AvoidFrom(CRITTER_FLAP, 2.8f, vel),
                IsNear(CritterNormalize(vel * (1 - e) + V3DVECTOR3(2.5f, 0.7f, 0) * e) * vel.Magnitude()));
    EXPECT_THAT(AvoidFrom(CRITTER_FLAP, 4.5f, vel), IsNear(vel));
}

TEST_F(CritterOverGround, SwimmersBounceOffTheBottom)
{
    ASSERT_TRUE(m_pTerrain);
    // Kind 1, 0.4 within a metre of the bottom and sinking: it bends 0.6 of the way back and up.
    EXPECT_THAT(AvoidFrom(CRITTER_SWIM_A, 2.6f, {1, -0.5f, 0}),
                IsNear(CritterNormalize(V3DVECTOR3(1, -0.5f, 0) * 0.4f + V3DVECTOR3(-0.4f, 0.4f, 0) * 0.6f)
                       * V3DVECTOR3(1, -0.5f, 0).Magnitude()));
}

} // namespace
