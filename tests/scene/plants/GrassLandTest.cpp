/*
 * Drives CHLGrassLand and its wind spring through a rig that ticks the land, adds types and draws
 * frames, then compares the state the land exposes with expected values. The shared fixture builds
 * one rig on the test's folder; tests that need a log, missing shaders or failing buffers build a
 * further land or rig of their own. Failures are provoked by what the folder holds or by scoped
 * faults of the device, and are recognised by results and by the text that reached the log.
 */
#include "foundation/log/VLogFile.h"
#include "platform/gpu/ScopedFault.h"
#include "support/foundation/FileLayerTest.h"
#include "support/scene/plants/GrassRig.h"

namespace {

TEST(WindSpring, FollowsItsStepRule)
{
    CHLWindSpring wind;
    wind.vExternalForce = {1, 0, 0};

    // t = 0.1: a = 1 / 0.1 = 10, v' = 1, v = (1 + 0) / 2, x = 0.5 x 0.1.
    wind.Step(100);
    EXPECT_FLOAT_EQ(wind.vPos.x, 0.05f);
    EXPECT_FLOAT_EQ(wind.vVelocity.x, 0.5f);

    // p = 0.05 + 0.05 = 0.1, spring = -2 x 0.1 - 0.1 x 0.5 = -0.25, a = 7.5, v' = 1.25, v = 0.875.
    wind.Step(100);
    EXPECT_FLOAT_EQ(wind.vSpringForce.x, -0.25f);
    EXPECT_FLOAT_EQ(wind.vVelocity.x, 0.875f);
    // The spring is measured at the position predicted with the old velocity, but the position
    // kept advances by the mean of old and new velocity: 0.05 + 0.875 x 0.1 = 0.1375.
    EXPECT_FLOAT_EQ(wind.vPos.x, 0.1375f);
    EXPECT_EQ(wind.vPos.y, 0);
}

class GrassLand : public FileLayerTest {
protected:
    GrassRig m_rig{m_folder, true};
};

TEST_F(GrassLand, AGustReachesTheOldestEntryAfter79Ticks)
{
    std::vector<V3DVECTOR4> newest;
    for (int tick = 0; tick < CHLGrassLand::kWaveCount; ++tick) {
        m_rig.Tick();
        newest.push_back(m_rig.land.GetWaveHistory().back());
        // What entered k ticks ago stands at entry 79 - k.
        const auto history = m_rig.land.GetWaveHistory();
        // Comparing each age after each tick shows that entries move up one place unchanged. The
        // loop stops at the current tick because older entries were not recorded here.
        for (int age = 0; age <= tick; ++age)
            ASSERT_EQ(history[CHLGrassLand::kWaveCount - 1 - age], newest[tick - age]) << tick << " " << age;
    }
    // Without a first wave that differs from zero, the next check would also pass on a history
    // still in its initial state.
    EXPECT_NE(newest.front(), V3DVECTOR4()) << "the wind never blew";
    EXPECT_EQ(m_rig.land.GetWaveHistory().front(), newest.front());
}

TEST_F(GrassLand, WindNeverBlowsAgainstItsDirection)
{
    bool blew = false;
    for (int tick = 0; tick < 500; ++tick) {
        m_rig.Tick(40);
        const V3DVECTOR3 force = m_rig.land.GetWind().vExternalForce;
        // The force is a multiple of (1, -0.5, 0) that is never negative.
        ASSERT_GE(force.x, 0) << tick;
        ASSERT_FLOAT_EQ(force.y, -0.5f * force.x) << tick;
        ASSERT_EQ(force.z, 0) << tick;
        // A force of zero passes the three checks above, so a wind that never rises is caught by
        // this flag.
        blew |= force.x > 0;
    }
    EXPECT_TRUE(blew);
}

TEST_F(GrassLand, KeepsTheLightFactorWithinZeroAndOne)
{
    for (const auto& [factor, kept] : {std::pair{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}}) {
        m_rig.land.SetLightFactor(factor);
        EXPECT_EQ(m_rig.land.GetLightFactor(), kept) << factor;
    }
}

// Has no rig as a member: the shader files must be in the folder before a rig is built over it.
class GrassLandAlone : public FileLayerTest {};

TEST_F(GrassLandAlone, StartsWithoutShadersAndLogsEachOne)
{
    VLogFile log;
    log.Open("grass.log", "grass");
    m_folder.InstallContent("Shaders/ps/grassrender.txt");
    m_folder.InstallContent("Shaders/vs/grass_wave_refract.txt");
    // This file is present but holds no shader, so its load fails while the installed ones
    // succeed: the vertex shader stays null and exactly one message names grass_wave.txt.
    m_folder.Write("Shaders\\vs\\grass_wave.txt", "not a shader");
    const GrassRig rig(m_folder, false, &log);
    EXPECT_EQ(rig.land.GetVertexShader(), nullptr);
    EXPECT_NE(rig.land.GetPixelShader(), nullptr);
    EXPECT_EQ(m_log.Count("CHLGrassLand::Init(), failed to load grass_wave.txt"), 1) << m_log.Text();
    EXPECT_FALSE(m_log.Contains("grass_render.txt")) << m_log.Text();
    log.Close();
}

TEST_F(GrassLand, FindsTypesByIdAndLogsATypeThatFails)
{
    VLogFile log;
    log.Open("grass.log", "grass");
    CHLGrassLand land;
    ASSERT_TRUE(land.Init(&m_rig.Device(), nullptr, &log));

    CHLGrassType* pFirst = nullptr;
    CHLGrassType* pSecond = nullptr;
    ASSERT_TRUE(land.AddGrassType(7, nullptr, 10000, GrassRig::kBlade, &pFirst));
    ASSERT_TRUE(land.AddGrassType(7, nullptr, 10000, GrassRig::kBlade, &pSecond));
    // A second type with the same ID is accepted but does not displace the first in the lookup.
    EXPECT_EQ(land.FindGrassType(7), pFirst);
    EXPECT_EQ(land.FindGrassType(8), nullptr);

    CHLGrassType* pMissing = nullptr;
    EXPECT_FALSE(land.AddGrassType(8, nullptr, 10000, "grasses\\none.mox", &pMissing));
    // A type that fails to load must not stay behind under its ID.
    EXPECT_EQ(land.FindGrassType(8), nullptr);
    EXPECT_TRUE(m_log.Contains("CHLGrassLand::AddGrassType(), failed to init CHLGrassType!")) << m_log.Text();
    log.Close();
}

TEST_F(GrassLand, FailsWhenAStreamCannotBeMade)
{
    VLogFile log;
    log.Open("grass.log", "grass");
    // Each stream makes a vertex and an index buffer.
    const std::pair<int, const char*> cases[] = {
        {0, "CHLGrassLand::Init(), failed to create stream for rendering!"},
        {2, "CHLGrassLand::Init(), failed to create softstream for rendering!"}};
    for (const auto& [spared, szMessage] : cases) {
        m_log.Clear();
        CHLGrassLand land;
        // Sparing 0 creations fails the first stream at once; sparing 2 lets both of its buffers
        // through and fails the second stream. The fault ends with each round, so the next land
        // starts without it.
        const gpu::ScopedFault fault(gpu::Operation::CreateBuffer, gpu::Error::OutOfVideoMemory, spared);
        EXPECT_FALSE(land.Init(&m_rig.Device(), nullptr, &log)) << spared;
        EXPECT_TRUE(m_log.Contains(szMessage)) << m_log.Text();
    }
    log.Close();
}

TEST_F(GrassLand, FailsToDrawIntoAStreamThatWillNotLock)
{
    CHLGrassTypeParams params;
    CHLGrassType& type = *m_rig.AddType(params);
    ASSERT_NE(m_rig.AddMap(type, 16, 16, 1, [](int, int) { return true; }), nullptr);
    m_rig.Look({0, 10, -25}, g_vOrigin);
    m_rig.Tick();
    m_rig.Frame([&] {
        // The fault begins only here, after the type, the map and the tick, so that the failure
        // comes from drawing. A failed draw must not add to the face count.
        const gpu::ScopedFault fault(gpu::Operation::Lock);
        EXPECT_FALSE(type.GetBitsMaps().front()->Render(&m_rig.viewport));
    });
    EXPECT_EQ(m_rig.land.GetFaceCount(), 0);
}

} // namespace
