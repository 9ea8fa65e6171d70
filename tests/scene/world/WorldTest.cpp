#include "engine/core/V3DEngine.h"
#include "legacy/sky/V3DSkySphere.h"
#include "platform/os/FileSystem.h"
#include "scene/world/CHCScene.h"
#include "scene/world/CHCWorld.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/scene/world/SceneHostRig.h"
#include "support/scene/world/SmallWorld.h"
#include "support/terrain/TerrainRig.h"

#include <optional>

namespace {

class World : public FileLayerTest {
protected:
    World() : m_rig(m_folder), m_host(m_rig)
    {
        m_files.global.aPlaces = {{{1, 5, -20}, {0, 0.5f, 1}}, {{2, 0, 3}, {1, -2, 0}, {0, 1, 0}}};
    }

    bool Load()
    {
        m_files.Write(m_folder);
        m_pWorld.emplace(m_host);
        return m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath);
    }

    TerrainRig m_rig;
    SceneHostRig m_host;
    SmallWorld m_files;
    std::optional<CHCWorld> m_pWorld;
};

TEST_F(World, TheSmallestLoadsAndPlacesCameraAndDancers)
{
    ASSERT_TRUE(Load()) << m_log.Text();
    EXPECT_NE(m_pWorld->GetTerrain(), nullptr);
    EXPECT_NE(m_pWorld->GetTerrainWater(), nullptr);
    ASSERT_NE(m_pWorld->GetScene(), nullptr);
    EXPECT_EQ(m_pWorld->GetScene()->GetBlocks().size(), 1u);
    EXPECT_EQ(m_rig.engine.GetSky(), static_cast<V3DSky*>(m_pWorld->GetSky()));
    EXPECT_EQ(m_pWorld->GetDayNight(), 0.6f);

    EXPECT_THAT(m_rig.camera.GetPos(), IsNear(V3DVECTOR3(1, 5, -20)));
    EXPECT_THAT(m_rig.camera.GetDir(), IsNear(V3DVECTOR3(0, 0, 1))) << "level";
    ASSERT_TRUE(m_host.dancers);
    EXPECT_THAT(m_host.dancers->vPos, IsNear(V3DVECTOR3(2, 0, 3)));
    EXPECT_THAT(m_host.dancers->vDir, IsNear(V3DVECTOR3(1, 0, 0)));

    m_pWorld->Release();
    EXPECT_EQ(m_rig.engine.GetSky(), nullptr) << "the engine must not tick a sky that is gone";
}

TEST_F(World, IsRefusedWithoutAnyOneOfItsFiles)
{
    for (const std::string& name : m_files.FileNames()) {
        if (name == "scenelights.dat")
            continue;
        m_files.Write(m_folder);
        ASSERT_TRUE(os::RemoveFile("Maps\\" + name));
        m_pWorld.emplace(m_host);
        EXPECT_FALSE(m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath)) << name;
        m_pWorld.reset();
    }
    for (const char* szMessage : {"CHCScene::OpenSceneFile, Failed to open file Maps\\tiny.hcwld",
                                  "CHCScene::OpenBSDFile, Failed to open file Maps\\tiny.hcbsd",
                                  "CHCWorld::LoadGlobal, Failed to load file Maps\\tiny.global",
                                  "CHCWorld::LoadSceneObjects, Failed to load scene file Maps\\tiny.hcwld"})
        EXPECT_TRUE(m_log.Contains(szMessage)) << szMessage << "\n" << m_log.Text();
}

TEST_F(World, RefusesAPlacementFileThatLacksThePlaceOfTheCameraOrOfTheDancers)
{
    GlobalDesc good = m_files.global;
    const auto change = [&](auto change) {
        GlobalDesc desc = good;
        change(desc);
        return desc;
    };
    const GlobalDesc bad[] = {
        change([](GlobalDesc& desc) { desc.aPlaces.resize(1); }),
        change([](GlobalDesc& desc) { desc.aPlaces.clear(); }),
        change([](GlobalDesc& desc) { desc.uVersion = 2; }),
        change([](GlobalDesc& desc) { desc.dwMagic = 0x464C4247; }),
    };
    for (const GlobalDesc& desc : bad) {
        m_files.global = desc;
        EXPECT_FALSE(Load());
    }
    m_files.global = change([](GlobalDesc& desc) { desc.aPlaces.push_back({{9, 9, 9}}); });
    ASSERT_TRUE(Load());
    EXPECT_THAT(m_rig.camera.GetPos(), IsNear(V3DVECTOR3(1, 5, -20)));
}

TEST_F(World, LoadsOnWhenTheListOfScriptEffectsIsBroken)
{
    for (const auto& effects : {std::vector<std::string>{"fire.gfx", ""}, {std::string(256, 'a')}}) {
        m_files.global.aEffects = effects;
        m_log.Clear();
        EXPECT_TRUE(Load());
        EXPECT_TRUE(m_log.Contains("CHCWorld::LoadGlobal, failed to cache script gfx!")) << m_log.Text();
    }
}

TEST_F(World, RefusesAPathWithoutAnExtension)
{
    m_files.Write(m_folder);
    CHCWorld world(m_host);
    EXPECT_FALSE(world.LoadWorld("Maps.old\\tiny"));
    EXPECT_TRUE(m_log.Contains("CHCWorld::LoadWorld, Wrong world file name Maps.old\\tiny")) << m_log.Text();
}

TEST_F(World, LoadsTwiceThenABrokenOneAndTicksOn)
{
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Load());
    m_files.scene.uVersion = 16;
    EXPECT_FALSE(Load());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(m_pWorld->Tick(30));
        m_rig.Frame([&] { m_pWorld->Render(&m_rig.viewport); });
        m_rig.engine.TickAnimation();
    }
    m_pWorld.reset();
    EXPECT_EQ(m_rig.engine.GetSky(), nullptr);
}

} // namespace
