/*
 * Loads groups of creatures from records held in memory, inside a small world with one route, and
 * ticks them to watch their lighting, actions and movement. The fixture sets up the engine, writes
 * and loads the world and then writes the bird model. Its Load encodes each record in the version
 * of the scene that was last loaded, so a test for an older form calls LoadWorld first. A group
 * looks up its route in that scene and its creatures load the bird by name. Most checks then go
 * through the group's flock.
 */
#include "engine/device/V3DDevice.h"
#include "formats/scene/critters/CritterWriter.h"
#include "formats/scene/routes/RouteWriter.h"
#include "platform/os/Gbk.h"
#include "scene/critters/CHCCritterGroup.h"
#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLCritterKind.h"
#include "scene/critters/CHLFlockBehaviour.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/world/CHCWorld.h"
#include "skin/actions/V3DSkinModelActionChannel.h"
#include "skin/actions/V3DSkinModelActionCore.h"
#include "skin/actions/V3DSkinModelActionInstance.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/model/V3DSkinModelMan.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/scene/world/SceneHostRig.h"
#include "support/scene/world/SmallWorld.h"
#include "support/skin/ArmModel.h"
#include "support/skin/SkinRig.h"
#include "terrain/land/V3DTerrain2Env.h"

#include <optional>

namespace {

constexpr const char* kBird = "Models\\Bird\\bird.smd";
constexpr int kRouteID = 3;
constexpr std::uint32_t kSceneVersion = 15;

/// An engine that loads worlds and skinned models.
EngineRig::Options WorldsAndSkins()
{
    // The modules are added while the engine is being set up, so the fixture's constructor can ask
    // for the skin manager as soon as the rig exists.
    return {.width = 128, .height = 128, .prepare = [](V3DEngine& engine, gpu::Adapter&) {
                engine.AddModule(std::make_unique<V3DTerrain2Module>());
                engine.AddModule(std::make_unique<V3DSkinMan>());
                engine.AddModule(std::make_unique<V3DSkinModelMan>());
            }};
}

/// A world with a looping route of 10 along x at speed 2, and a skinned bird whose actions the kinds play.
class CritterGroupTest : public FileLayerTest {
protected:
    CritterGroupTest() : m_rig(WorldsAndSkins()), m_host(m_rig)
    {
        // The shaders and the skin programs have to be in the folder before the skin manager is
        // told to load its list. The bird can come last, as it is first read when a group loads.
        m_folder.InstallContent("Configs/terrain2_shaders.cfg");
        m_folder.InstallContent("Shaders");
        InstallSkinPrograms(m_folder);
        m_rig.engine.GetSkinMan()->LoadSkinModelVertexShaders(SkinRig::kProgramList);
        LoadWorld();
        ArmModel bird;
        // The three actions differ only in their names and share one track, so the tests can tell
        // them apart by name alone.
        for (const char* szAction : {"扇动翅膀", "飞行", "游动"})
            bird.model.actions.push_back({os::Utf8ToGbk(szAction), 0, 30, "bend.stck"});
        bird.Write(m_folder, kBird);
    }

    /// Routes are listed from scene version 7 on.
    void LoadWorld(std::uint32_t uVersion = kSceneVersion)
    {
        m_files.scene.uVersion = uVersion;
        m_files.global.aPlaces = {{{0, 5, -20}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}};
        // Starts again from one empty block, so a second call with an older version drops the
        // route list that the constructor's call left.
        m_files.scene.aBlocks = {{}};
        if (uVersion >= 7) {
            const BezierRouteDesc route = StraightRoute({0, 0, 0}, {10, 0, 0}, 2, 2);
            m_files.scene.aObjects = {EncodeBezierRoute(route, uVersion)};
            m_files.scene.aBlocks[0].List(SceneList::Routes) = {{kRouteID, 0}};
        }
        m_files.Write(m_folder);
        m_world.reset();
        m_world.emplace(m_host);
        // ASSERT_TRUE returns from the function when it fails, which a void function allows and
        // the constructor that calls this one would not.
        ASSERT_TRUE(m_world->Init() && m_world->LoadWorld(SmallWorld::kPath)) << m_log.Text();
    }

    /// In the form of the world's scene.
    bool Load(CHCCritterGroup& group, const CritterGroupDesc& desc)
    {
        MemoryFile file(EncodeCritterGroup(desc, m_files.scene.uVersion));
        return Load(group, file);
    }

    // The last two arguments are an origin far from the centres used here, so a group that added
    // it to its centre would be noticed.
    bool Load(CHCCritterGroup& group, VFile& file) { return group.Load(m_world->GetScene(), &file, 100, 100); }

    static CritterGroupDesc Birds(int iBehaviour = CHLFlockBehaviour::kWander)
    {
        return {.iKind = CRITTER_FLAP,
                .vCenter = {4, 2, 6},
                .fRadius = 5,
                .iCount = 4,
                .iBehaviour = iBehaviour,
                .strModel = kBird};
    }

    static std::string Playing(const CHLCritter& critter)
    {
        const V3DSkinModelActionInstance* pAction = critter.GetSkinModel()->GetActionChannel(0)->GetHeadAction();
        // Nothing played yet means no head action, which comes out as an empty name.
        return pAction ? os::GbkToUtf8(pAction->GetAction()->GetName().c_str()) : "";
    }

    EngineRig m_rig;
    SceneHostRig m_host;
    SmallWorld m_files;
    std::optional<CHCWorld> m_world;
};

TEST_F(CritterGroupTest, MakesItsCreaturesAndLightsThemAsTheStageIsLit)
{
    // The ambient colour is set on the device and the rest on the sun, and the creatures' light
    // has to bring both together. All of it is set before Load, because the light is checked
    // before the first Tick.
    m_rig.Device().SetAmbient(0xFF204060);
    V3DLIGHTPARAM sun = m_rig.light->GetLightParam();
    sun.direction = {0, -1, 0};
    sun.diffuse = {0.9f, 0.8f, 0.7f, 1};
    sun.specular = {0.5f, 0.5f, 0.5f, 1};
    m_rig.light->SetLightParam(sun);

    CHCCritterGroup group;
    ASSERT_TRUE(Load(group, Birds())) << m_log.Text();
    EXPECT_EQ(group.GetType(), CHCSceneObject::Type::CritterGroup);
    ASSERT_TRUE(group.GetFlock());
    EXPECT_THAT(group.GetFlock()->GetCenter(), IsNear({4, 2, 6})) << "the origin does not move it";
    EXPECT_EQ(group.GetFlock()->m_fRadius, 5);
    EXPECT_EQ(group.GetFlock()->GetBehaviour(), group.GetBehaviour());
    ASSERT_EQ(group.GetFlock()->GetCritters().size(), 4u) << m_log.Text() << EngineRig::Log();

    for (const std::unique_ptr<CHLCritter>& pCritter : group.GetFlock()->GetCritters()) {
        EXPECT_FALSE(pCritter->IsComposite());
        EXPECT_EQ(pCritter->GetEngine(), &m_rig.engine);
        // Scattered in the cube about the centre.
        const V3DVECTOR3 offset = pCritter->m_vPos - V3DVECTOR3(4, 2, 6);
        // The cube's half side is half the radius: 5 / 2 = 2.5 along each axis.
        EXPECT_LE(std::max({std::fabs(offset.x), std::fabs(offset.y), std::fabs(offset.z)}), 2.5f);
        const V3DSkinModel::LIGHTINFO& light = pCritter->GetSkinModel()->GetLightInfo();
        EXPECT_THAT(light.colAmbient, IsNear(V3DCOLORVALUE(0xFF204060)));
        EXPECT_THAT(light.vLightDir, IsNear({0, -1, 0}));
        EXPECT_THAT(light.colDirDiff, IsNear(V3DCOLORVALUE(0.9f, 0.8f, 0.7f, 1)));
        EXPECT_THAT(light.colDirSpec, IsNear(V3DCOLORVALUE(0.5f, 0.5f, 0.5f, 1)));
        EXPECT_FALSE(light.bPtLight);
        EXPECT_EQ(light.fPtRange, 0);
    }

    // The first flight starts the wings.
    group.Tick(30);
    for (const std::unique_ptr<CHLCritter>& pCritter : group.GetFlock()->GetCritters())
        EXPECT_EQ(Playing(*pCritter), "扇动翅膀");
    EXPECT_TRUE(group.Render(&m_rig.viewport));
}

TEST_F(CritterGroupTest, ReadsTheShorterRecordOfOlderScenes)
{
    CritterGroupDesc desc = Birds();
    desc.iRouteID = kRouteID;
    desc.fReserved = 0.75f;
    // The versions on both sides of the change are tried. The record of version 4 has neither the
    // route nor the reserved value, so what was set above is lost and the group keeps its
    // defaults, no route and 0.01.
    LoadWorld(4);
    CHCCritterGroup older;
    ASSERT_TRUE(Load(older, desc));
    EXPECT_EQ(older.GetRouteID(), CHCCritterGroup::kNoRoute);
    EXPECT_FLOAT_EQ(older.GetReserved(), 0.01f);
    EXPECT_EQ(older.GetModelName(), kBird);
    EXPECT_EQ(older.GetFlock()->GetCritters().size(), 4u);

    LoadWorld(5);
    CHCCritterGroup newer;
    ASSERT_TRUE(Load(newer, desc));
    // The id is kept as read, although a scene of version 5 lists no routes in which it could be
    // found.
    EXPECT_EQ(newer.GetRouteID(), kRouteID);
    EXPECT_FLOAT_EQ(newer.GetReserved(), 0.75f);
    EXPECT_EQ(newer.GetModelName(), kBird);
}

TEST_F(CritterGroupTest, LeavesOutCreaturesWhoseModelDoesNotLoad)
{
    // A wrong extension, a missing file and no extension at all. In each case the group itself
    // still loads, with an empty flock that must bear a Tick.
    for (const char* szModel : {"Models\\Bird\\bird.png", "Models\\Bird\\none.smd", "Models\\Bird\\bird"}) {
        CritterGroupDesc desc = Birds();
        desc.strModel = szModel;
        CHCCritterGroup group;
        EXPECT_TRUE(Load(group, desc)) << szModel;
        EXPECT_TRUE(group.GetFlock()->GetCritters().empty()) << szModel;
        group.Tick(30);
    }
}

TEST_F(CritterGroupTest, RefusesKindsThatItCannotMakeAndMoreThanAThousandCreatures)
{
    struct Case {
        const char* what;
        std::function<void(CritterGroupDesc&)> change;
    };
    // Each case spoils one field of a record that otherwise loads, so a refusal can only come from
    // that field.
    const Case cases[] = {
        {"behaviour 6", [](CritterGroupDesc& desc) { desc.iBehaviour = 6; }},
        {"behaviour -1", [](CritterGroupDesc& desc) { desc.iBehaviour = -1; }},
        {"kind 7", [](CritterGroupDesc& desc) { desc.iKind = 7; }},
        {"1001 creatures", [](CritterGroupDesc& desc) { desc.iCount = 1001; }},
    };
    for (const Case& test : cases) {
        CritterGroupDesc desc = Birds();
        test.change(desc);
        CHCCritterGroup group;
        EXPECT_FALSE(Load(group, desc)) << test.what;
        // A group that refused its record may still be ticked and must not fall over the parts it
        // never made.
        group.Tick(30);
    }

    CritterGroupDesc none = Birds();
    none.iKind = 7;
    none.iCount = 0;
    CHCCritterGroup empty;
    EXPECT_TRUE(Load(empty, none)) << "a kind is only needed to make a creature";

    // No shorter length is named as valid, so the record must be refused wherever it is cut. Each
    // cut gets a fresh group.
    EXPECT_TRUE(RefusesEveryTruncation(EncodeCritterGroup(Birds(), kSceneVersion), FromMemory([this](VFile& file) {
                                           CHCCritterGroup group;
                                           return Load(group, file);
                                       })));
}

TEST_F(CritterGroupTest, MovesItsCentreAlongItsRouteInALoop)
{
    CritterGroupDesc desc = Birds(CHLFlockBehaviour::kBoids);
    // The height of 3 is not the route's, so the y of 0 expected below shows that the centre is
    // taken from the route and not shifted along by it.
    desc.vCenter = {0, 3, 0};
    desc.iRouteID = kRouteID;
    CHCCritterGroup group;
    ASSERT_TRUE(Load(group, desc));
    // 1.25 s at speed 2 is 2.5 along the route.
    group.Tick(1250);
    ASSERT_TRUE(group.GetWalker());
    EXPECT_TRUE(group.GetWalker()->IsPlaying());
    EXPECT_THAT(group.GetFlock()->GetCenter(), IsNear({2.5f, 0, 0}));
    // Another 5 s is 10 units, one whole round, which ends at the same point. The 2.5 s after that
    // add 5 and give 7.5.
    group.Tick(5000);
    EXPECT_THAT(group.GetFlock()->GetCenter(), IsNear({2.5f, 0, 0}));
    group.Tick(2500);
    EXPECT_THAT(group.GetFlock()->GetCenter(), IsNear({7.5f, 0, 0}));

    // No route has this id. The group still loads, but it gets no walker and its centre stays
    // where the record put it.
    desc.iRouteID = 9;
    CHCCritterGroup lost;
    ASSERT_TRUE(Load(lost, desc));
    lost.Tick(1250);
    EXPECT_EQ(lost.GetWalker(), nullptr);
    EXPECT_THAT(lost.GetFlock()->GetCenter(), IsNear({0, 3, 0}));
}

TEST_F(CritterGroupTest, WingsThatFirstRestNeverStartTheirAction)
{
    m_rig.engine.SetActiveCamera(&m_rig.camera);
    // About 96 from the flock's centre, too far to startle it, so both groups begin at rest.
    m_rig.camera.SetPos({100, 5, 0});

    CHCCritterGroup flap;
    ASSERT_TRUE(Load(flap, Birds(CHLFlockBehaviour::kStartle)));
    CritterGroupDesc desc = Birds(CHLFlockBehaviour::kStartle);
    desc.iKind = CRITTER_FLAP_REST;
    CHCCritterGroup flapRest;
    ASSERT_TRUE(Load(flapRest, desc));

    // This first Tick has to come while the camera is far away. With the camera near from the
    // start, the creatures would begin in flight and their wings would play.
    flap.Tick(30);
    flapRest.Tick(30);
    // Now 3 above the centre, which startles the creatures. The 20 steps of 30 ms give them 600 ms
    // to get into flight.
    m_rig.camera.SetPos({4, 5, 6});
    for (int i = 0; i < 20; ++i) {
        flap.Tick(30);
        flapRest.Tick(30);
    }
    for (const std::unique_ptr<CHLCritter>& pCritter : flap.GetFlock()->GetCritters()) {
        EXPECT_GT(pCritter->m_vVel.Magnitude(), 0) << "in flight";
        // The plain kind flies without an action here, whereas in the first test, where it flew
        // from the first Tick, the wings did play.
        EXPECT_EQ(Playing(*pCritter), "");
    }
    // The resting kind plays its wings on each change of mode.
    for (const std::unique_ptr<CHLCritter>& pCritter : flapRest.GetFlock()->GetCritters()) {
        EXPECT_EQ(Playing(*pCritter), "扇动翅膀");
        EXPECT_EQ(pCritter->m_iMode, CHLCritter::kFlying);
    }
}

} // namespace
