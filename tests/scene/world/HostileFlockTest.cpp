// A stage whose flock shows a model with a script that will not end, or that hoards memory, loads all the same.
#include "formats/scene/critters/CritterWriter.h"
#include "formats/scene/routes/RouteWriter.h"
#include "models/data/CHCModelStaticDataMan.h"
#include "platform/os/Gbk.h"
#include "scene/critters/CHCCritterGroup.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLCritterKind.h"
#include "scene/critters/CHLFlockBehaviour.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/world/CHCScene.h"
#include "scene/world/CHCWorld.h"
#include "support/models/ModelTest.h"
#include "support/models/ScriptsPastTheBounds.h"
#include "support/scene/world/SceneHostRig.h"
#include "support/scene/world/SmallWorld.h"
#include "terrain/land/V3DTerrain2Env.h"

namespace {

constexpr std::uint32_t kFlock = 3;
constexpr std::uint32_t kRoute = 4;
constexpr int kBirds = 5;
constexpr int kTickMs = 40;

class HostileFlock : public ModelTest {
protected:
    HostileFlock()
    {
        m_rig.engine.AddModule(std::make_unique<V3DTerrain2Module>());
        SceneDesc& scene = m_files.scene;
        scene.aObjects = {EncodeCritterGroup({.iKind = CRITTER_FLAP,
                                              .vCenter = {0, 10, 0},
                                              .iCount = kBirds,
                                              .iRouteID = static_cast<std::int32_t>(kRoute),
                                              .strModel = "Models\\bird.hcm"},
                                             scene.uVersion),
                          EncodeBezierRoute(StraightRoute({0, 5, 0}, {10, 5, 0}, 2, 2), scene.uVersion)};
        SceneBlockDesc& block = scene.aBlocks.emplace_back();
        block.List(SceneList::CritterGroups) = {{kFlock, 0}};
        block.List(SceneList::Routes) = {{kRoute, 1}};
        m_files.Write(m_folder);
    }

    ~HostileFlock() override { GetHCModelStaticDataMan()->Clear(); }

    static HcmDesc Bird()
    {
        HcmDesc bird{.skinModelPath = ArmModel::kPath};
        for (const char* szAction : {"快速飞行", "休闲", "飞行"})
            bird.AddAction(os::Utf8ToGbk(szAction), -1).AddBaseAct("bend");
        return bird;
    }

    void WriteBird(const HcmDesc& bird) { m_folder.Write("Models\\bird.hcm", EncodeHcm(bird)); }

    /// Loads the stage, lets its birds fly, and lets it go with them.
    void LoadFlyAndRelease()
    {
        CHCWorld world(m_host);
        ASSERT_TRUE(world.Init() && world.LoadWorld(SmallWorld::kPath)) << m_log.Text();
        for (int tick = 0; tick < 3; ++tick)
            world.Tick(kTickMs);

        const auto* pGroup = dynamic_cast<const CHCCritterGroup*>(world.GetScene()->GetSceneObject(kFlock));
        ASSERT_NE(pGroup, nullptr);
        ASSERT_NE(pGroup->GetFlock(), nullptr);
        EXPECT_EQ(std::ssize(pGroup->GetFlock()->GetCritters()), kBirds);
        world.Release();
    }

    SceneHostRig m_host{m_rig};
    SmallWorld m_files;
};

TEST_F(HostileFlock, LoadsItsBirdsAndTheLogNamesTheirFileOnce)
{
    // Each load of the stage reads the file anew, and its script runs again.
    for (const ScriptPastTheBounds& hostile : kScriptsPastTheBounds) {
        HcmDesc bird = Bird();
        bird.scripts = {{HCScriptEvent::Init, VString(hostile.script)},
                        {HCScriptEvent::ModelLoaded, VString(hostile.script)}};
        WriteBird(bird);
        m_log.Clear();
        LoadFlyAndRelease();
        // As the file is read; the birds' own scripts are refused then.
        EXPECT_EQ(m_log.Count("A script of Models\\bird.hcm was stopped: " + hostile.logged), 1)
            << hostile.script << "\n"
            << m_log.Text();
        EXPECT_EQ(m_log.Count(RefusalLine("Models\\bird.hcm")), 1) << m_log.Text();
    }
}

TEST_F(HostileFlock, WhoseBirdIsStoppedInEveryHookCostsTheStageOneBound)
{
    // Every run of the bird's scripts that starts goes on until it is stopped, and is logged.
    const ScopedProcessorTimeBound tight(50);
    GetHCModelStaticDataMan()->GetScriptTable().Init("Events", true);
    HcmDesc bird = Bird();
    ScriptEveryHook(bird, kScriptPastItsTime);
    WriteBird(bird);
    LoadFlyAndRelease();
    EXPECT_EQ(m_log.Count("A script of Models\\bird.hcm was stopped: it ran past 50 ms of processor time"), 1)
        << m_log.Text();
    EXPECT_EQ(m_log.Count(RefusalLine("Models\\bird.hcm")), 1) << m_log.Text();
}

} // namespace
