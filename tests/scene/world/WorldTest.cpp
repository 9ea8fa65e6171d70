/*
 * Checks that a world loads from a handful of small files, refuses damaged ones, and then ticks,
 * draws, casts shadows, traces rays and flies the camera. Typically a test edits the descriptions
 * in m_files, and Load writes them to disk and reads them back through a fresh world. The outcome
 * is judged from outside the world: by the rig's camera, engine and drawn frames, by what the host
 * recorded, and by the log. Tests that need exact bytes overwrite a file after the descriptions
 * are written, so the order of the two writes matters.
 */
#include "engine/core/V3DEngine.h"
#include "engine/light/V3DLight.h"
#include "formats/scene/routes/RouteWriter.h"
#include "formats/terrain/WaterWriter.h"
#include "foundation/file/VFilePackage.h"
#include "legacy/sky/V3DSkySphere.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/spots/CHCShadowCaster.h"
#include "scene/world/CHCScene.h"
#include "scene/world/CHCWorld.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/platform/Picture.h"
#include "support/scene/world/SceneHostRig.h"
#include "support/scene/world/SmallWorld.h"
#include "support/terrain/TerrainRig.h"
#include "terrain/water/V3DTerrainWater.h"

#include <optional>

namespace {

class World : public FileLayerTest {
protected:
    World() : m_rig(m_folder), m_host(m_rig)
    {
        // Place 0 is the camera's and place 1 the dancers', each a position, a direction and an up
        // vector. Both directions are tilted on purpose, so the tests can see that only the
        // horizontal part is used: (0, 0.5, 1) becomes (0, 0, 1) and (1, -2, 0) becomes (1, 0, 0).
        m_files.global.aPlaces = {{{1, 5, -20}, {0, 0.5f, 1}}, {{2, 0, 3}, {1, -2, 0}, {0, 1, 0}}};
    }

    // Writes the files as m_files describes them now, so a test must make its changes first. May
    // be called again: emplace destroys the former world before it builds the next, so two worlds
    // never share the host. LoadWorld runs only if Init succeeded.
    bool Load()
    {
        m_files.Write(m_folder);
        m_pWorld.emplace(m_host);
        return m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath);
    }

    // The order of these members matters. The host is built on the rig, and the world on the host;
    // destruction runs backwards, so the world goes while the engine and host it uses still exist.
    TerrainRig m_rig;
    SceneHostRig m_host;
    SmallWorld m_files;
    std::optional<CHCWorld> m_pWorld;
};

TEST_F(World, TheSmallestLoadsAndPlacesCameraAndDancers)
{
    ASSERT_TRUE(Load()) << m_log.Text();
    EXPECT_NE(m_pWorld->GetTerrain(), nullptr);
    ASSERT_NE(m_pWorld->GetTerrainWater(), nullptr);
    EXPECT_EQ(m_pWorld->GetTerrainWater()->GetEdgeDepth(), 0.2f);
    EXPECT_FALSE(m_pWorld->GetTerrainWater()->IsRenderWaves()) << "the shore's waves are not drawn";
    ASSERT_NE(m_pWorld->GetScene(), nullptr);
    EXPECT_EQ(m_pWorld->GetScene()->GetBlocks().size(), 1u);
    EXPECT_EQ(m_rig.engine.GetSky(), static_cast<V3DSky*>(m_pWorld->GetSky()));
    EXPECT_EQ(m_pWorld->GetDayNight(), 0.6f);

    EXPECT_THAT(m_rig.camera.GetPos(), IsNear(V3DVECTOR3(1, 5, -20)));
    EXPECT_THAT(m_rig.camera.GetDir(), IsNear(V3DVECTOR3(0, 0, 1))) << "level";
    ASSERT_TRUE(m_host.dancers);
    EXPECT_THAT(m_host.dancers->vPos, IsNear(V3DVECTOR3(2, 0, 3)));
    EXPECT_THAT(m_host.dancers->vDir, IsNear(V3DVECTOR3(1, 0, 0)));

    // The optional still holds the world after this, so its destructor later runs on a world
    // already released.
    m_pWorld->Release();
    EXPECT_EQ(m_rig.engine.GetSky(), nullptr) << "the engine must not tick a sky that is gone";
}

// A direction of (0, -1, 0) has nothing left once its height is dropped, so it gives no bearing to
// turn to. The camera must then keep the (1, 0, 0) set before loading, yet still move to the
// recorded position.
TEST_F(World, ACameraRecordThatLooksStraightDownKeepsTheCamerasBearing)
{
    m_rig.camera.SetDirAndUp(V3DVECTOR3(1, 0, 0), V3DVECTOR3(0, 1, 0));
    m_files.global.aPlaces[0].vDir = V3DVECTOR3(0, -1, 0);
    ASSERT_TRUE(Load()) << m_log.Text();
    EXPECT_THAT(m_rig.camera.GetPos(), IsNear(V3DVECTOR3(1, 5, -20)));
    EXPECT_THAT(m_rig.camera.GetDir(), IsNear(V3DVECTOR3(1, 0, 0)));
}

TEST_F(World, IsRefusedWithoutAnyOneOfItsFiles)
{
    for (const std::string& name : m_files.FileNames()) {
        // Writing the whole set again in each round brings back the file removed in the round
        // before, so exactly one is absent at a time.
        m_files.Write(m_folder);
        ASSERT_TRUE(os::RemoveFile("Maps\\" + name));
        m_pWorld.emplace(m_host);
        EXPECT_FALSE(m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath)) << name;
        m_pWorld.reset();
    }
    // The log is not cleared between rounds, so it now holds the messages of all the failed loads
    // and can be searched once for each.
    for (const char* szMessage : {"CHCScene::OpenSceneFile, Failed to open file Maps\\tiny.hcwld",
                                  "CHCScene::OpenBSDFile, Failed to open file Maps\\tiny.hcbsd",
                                  "CHCWorld::LoadGlobal, Failed to load file Maps\\tiny.global",
                                  "CHCWorld::LoadSceneObjects, Failed to load scene file Maps\\tiny.hcwld",
                                  "CHCWorld::LoadWorld, Failed to load scene lights Maps\\scenelights.dat"})
        EXPECT_TRUE(m_log.Contains(szMessage)) << szMessage << "\n" << m_log.Text();
}

TEST_F(World, RefusesAPlacementFileThatLacksThePlaceOfTheCameraOrOfTheDancers)
{
    GlobalDesc good = m_files.global;
    // Returns an altered copy and leaves the good description as it was, so each bad case differs
    // from it in one respect only.
    const auto change = [&](auto change) {
        GlobalDesc desc = good;
        change(desc);
        return desc;
    };
    // One place lacks the dancers', none lacks the camera's too, version 2 is beyond the accepted
    // 0 and 1, and the last magic has its first and last bytes swapped.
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
    // A place beyond the second is no error, and it does not displace the first as the camera's.
    m_files.global = change([](GlobalDesc& desc) { desc.aPlaces.push_back({{9, 9, 9}}); });
    ASSERT_TRUE(Load());
    EXPECT_THAT(m_rig.camera.GetPos(), IsNear(V3DVECTOR3(1, 5, -20)));
}

TEST_F(World, APlacementFileBeginsWithItsMagicAndHasNoTag)
{
    // The magic, version 1, two places of position, direction and up, and no script effects.
    const Bytes global = ByteBuilder()
                             .U32(0x474C4246)
                             .U32(1)
                             .I32(2)
                             .Floats({7, 5, -20, 0, 0, 1, 0, 1, 0})
                             .Floats({2, 0, 3, 1, 0, 0, 0, 1, 0})
                             .I32(0);
    // The magic is stored low byte first, so 0x474C4246 begins with 0x46, the letter F.
    ASSERT_EQ(global.front(), 'F');
    // With four tag bytes in front, the magic is no longer at the start of the file, so the same
    // content must be refused.
    const std::pair<Bytes, bool> cases[] = {{global, true}, {ByteBuilder().Text("MOXB").Append(global), false}};
    for (const auto& [bytes, bLoads] : cases) {
        m_files.Write(m_folder);
        // Must follow the write of the whole set, which would otherwise put the described file
        // back over these bytes.
        m_folder.Write("Maps\\tiny.global", bytes);
        m_pWorld.emplace(m_host);
        EXPECT_EQ(m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath), bLoads) << m_log.Text();
    }
    EXPECT_TRUE(m_log.Contains("CHCWorld::LoadGlobal, Failed to load file Maps\\tiny.global"));

    // It is read from disk: a package that holds it is not looked into.
    VFilePackage package;
    ASSERT_TRUE(package.Open("maps.pck", VFilePackage::Mode::Create, false)
                && package.AddFile("maps\\tiny.global", global) && package.Close());
    ASSERT_TRUE(g_VFilePackMan.OpenFilePackage("maps.pck", false, false));
    ASSERT_TRUE(os::RemoveFile("Maps\\tiny.global"));
    // The tagged case above logged the very message looked for below, so without this the last
    // check would pass on the old entry.
    m_log.Clear();
    m_pWorld.emplace(m_host);
    EXPECT_FALSE(m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath));
    EXPECT_TRUE(m_log.Contains("CHCWorld::LoadGlobal, Failed to load file Maps\\tiny.global")) << m_log.Text();
}

TEST_F(World, ReadsThePlacementFileOfEitherVersionAsLaidOut)
{
    // The magic, the version, three places of position, direction and up, and two effects for the scripts, each a
    // length and its GBK bytes without a terminator.
    const std::string firstEffect = os::Utf8ToGbk("烟花\\礼花.gfx");
    // The stored lengths count GBK bytes, not characters: two for each Chinese character makes the
    // first name 4 + 1 + 4 + 4 = 13, and this one is 8.
    const std::string secondEffect = "fire.gfx";
    const auto laidOut = [&](std::uint32_t version) {
        return ByteBuilder()
            .U32(0x474C4246)
            .U32(version)
            .I32(3)
            .Floats({7, 5, -20, 0, 0.5f, 1, 0, 1, 0})
            .Floats({2, 0, 3, 1, -2, 0, 0, 1, 0})
            .Floats({9, 9, 9, 0, 0, 1, 0, 1, 0})
            .I32(2)
            .I32(static_cast<std::int32_t>(firstEffect.size()))
            .Text(firstEffect)
            .I32(static_cast<std::int32_t>(secondEffect.size()))
            .Text(secondEffect)
            .Build();
    };
    GlobalDesc desc;
    // Members left out here must default to the direction (0, 0, 1) and the up vector (0, 1, 0),
    // since the bytes laid out by hand spell them out and the two are compared.
    desc.aPlaces = {{{7, 5, -20}, {0, 0.5f, 1}}, {{2, 0, 3}, {1, -2, 0}}, {{9, 9, 9}}};
    desc.aEffects = {firstEffect, secondEffect};
    for (const std::uint32_t version : {0u, 1u}) {
        desc.uVersion = version;
        // The writer is held to the hand-made layout first. The loader is then fed the hand-made
        // bytes, so a mistake shared by writer and loader cannot hide.
        EXPECT_EQ(ToHex(EncodeGlobal(desc)), ToHex(laidOut(version))) << "the writer";
        m_files.Write(m_folder);
        m_folder.Write("Maps\\tiny.global", laidOut(version));
        m_log.Clear();
        // Moves the camera away, so the position checked below must come from this round's load
        // and not from the version before. The x of 7 also tells this file from the fixture's own,
        // which has 1.
        m_rig.camera.SetPos({});
        m_pWorld.emplace(m_host);
        ASSERT_TRUE(m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath)) << version << m_log.Text();
        EXPECT_FALSE(m_log.Contains("failed to cache script gfx")) << m_log.Text();
        // Neither effect is there, but each name is looked for whole.
        for (const std::string& effect : {firstEffect, secondEffect})
            EXPECT_TRUE(m_log.Contains("\\Gfx\\" + effect + "]")) << os::GbkToUtf8(effect) << m_log.Text();
        EXPECT_THAT(m_rig.camera.GetPos(), IsNear(V3DVECTOR3(7, 5, -20)));
        EXPECT_THAT(m_rig.camera.GetDir(), IsNear(V3DVECTOR3(0, 0, 1)));
        ASSERT_TRUE(m_host.dancers);
        EXPECT_THAT(m_host.dancers->vPos, IsNear(V3DVECTOR3(2, 0, 3)));
        EXPECT_THAT(m_host.dancers->vDir, IsNear(V3DVECTOR3(1, 0, 0)));
    }
}

TEST_F(World, LoadsOnWhenTheListOfScriptEffectsIsBroken)
{
    // Two ways to break the list: an empty name after a good one, and a name of 256 bytes. Either
    // is logged as a failure to cache, but the places were read and the world still loads.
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
    // The only dot is in the folder's name. A search for the last dot that ignored the backslash
    // would take "old\tiny" for an extension and let the path through.
    EXPECT_FALSE(world.LoadWorld("Maps.old\\tiny"));
    EXPECT_TRUE(m_log.Contains("CHCWorld::LoadWorld, Wrong world file name Maps.old\\tiny")) << m_log.Text();
}

TEST_F(World, LoadsTwiceThenABrokenOneAndTicksOn)
{
    // A little of everything that a block can hold.
    BezierRouteDesc route = StraightRoute({0, 5, 0}, {10, 5, 0}, 3, 2);
    route.strName = "Fly";
    SceneDesc& scene = m_files.scene;
    // Blocks refer to these records by position: in a list entry the first number is the object's
    // ID and the second its index here. So {3, 2} below is water area 3, made from the third
    // record.
    scene.aObjects = {EncodeBezierRoute(route, 15), EncodeBoxArea({}, 15),
                      EncodeWaterArea({.fHeight = 1, .iWidth = 1, .fCellSize = 4, .aCells = {1}})};
    scene.uCompanionVersion = 6;
    scene.aBlocks = {{}};
    scene.aBlocks[0].List(SceneList::Routes) = {{1, 0}};
    scene.aBlocks[0].List(SceneList::BoxAreas) = {{2, 1}};
    scene.aBlocks[0].List(SceneList::WaterAreas) = {{3, 2}};
    // An effect carries its record in the list entry itself, not by an index into aObjects.
    scene.aBlocks[0].List(SceneList::Effects) = {{.record = EncodeGfxObject({}, 15)}};
    ASSERT_TRUE(Load());
    ASSERT_TRUE(m_pWorld->PlayCameraRoute("Fly", CHCRouteWalker::kLoop));
    m_pWorld->Tick(30);
    // The second load destroys a world whose looping route is still flying the camera.
    ASSERT_TRUE(Load());
    // The scene's version 16 is refused. The failed world stays in m_pWorld, and the rest of the
    // test uses it: it has no route to play, but must still tick and draw without harm.
    m_files.scene.uVersion = 16;
    EXPECT_FALSE(Load());
    EXPECT_FALSE(m_pWorld->PlayCameraRoute("Fly", CHCRouteWalker::kLoop));
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(m_pWorld->Tick(30));
        m_rig.Frame([&] { m_pWorld->Render(&m_rig.viewport); });
        m_rig.engine.TickAnimation();
    }
    // Release is not called here, so the destructor alone has to take the sky out of the engine.
    m_pWorld.reset();
    EXPECT_EQ(m_rig.engine.GetSky(), nullptr);
}

TEST_F(World, DrawsItsTerrainUnderItsSky)
{
    ASSERT_TRUE(Load());
    // Looks almost straight down on the origin from a height of 40.
    m_rig.Look({0, 40, -1}, g_vOrigin);
    m_pWorld->Tick(30);
    const image::Picture picture = m_rig.Frame([&] { EXPECT_TRUE(m_pWorld->Render(&m_rig.viewport)); });
    SavePng(picture, "small_world");
    const std::uint32_t ground = m_rig.ColorAt(picture, g_vOrigin);
    // Green is compared with red and blue as a ratio, not as an exact colour, so that the light on
    // the ground may vary.
    EXPECT_GT(V3DColorGreen(ground), 2 * V3DColorRed(ground)) << std::hex << ground;
    EXPECT_GT(V3DColorGreen(ground), 2 * V3DColorBlue(ground)) << std::hex << ground;
    EXPECT_NE(picture.At(0, 0), ground) << "beyond the terrain's edge";
}

TEST_F(World, DrawsItsWaterSurfaceOnceAFrame)
{
    constexpr std::uint32_t kPond = 3;
    m_files.scene.uCompanionVersion = 6;
    m_files.scene.aObjects = {EncodeWaterArea({.fHeight = 1, .iWidth = 1, .fCellSize = 4, .aCells = {1}})};
    m_files.scene.aBlocks = {{}};
    m_files.scene.aBlocks[0].List(SceneList::WaterAreas) = {{kPond, 0}};
    ASSERT_TRUE(Load()) << m_log.Text();
    V3DTerrainWater& water = *m_pWorld->GetTerrainWater();
    // Without pictures of the world in it, the water draws only its surface.
    water.SetSimpleWater(true);
    m_rig.Look({0, 20, -10}, g_vOrigin);
    m_pWorld->Tick(30);
    // Counts the draw calls made by draw alone. The counter is read inside the frame, just before
    // and just after, so whatever the rig draws around the callback is left out.
    const auto DrawsOf = [&](const std::function<void()>& draw) {
        std::uint64_t before = 0;
        std::uint64_t after = 0;
        m_rig.Frame([&] {
            before = m_rig.Device().GetD3DDevice()->GetStatistics().draws;
            draw();
            after = m_rig.Device().GetD3DDevice()->GetStatistics().draws;
        });
        return after - before;
    };
    const V3DVECTOR3 vSunDir = m_rig.light->GetLightParam().direction;
    const std::uint64_t surface = DrawsOf([&] { water.Render(&vSunDir, &m_rig.viewport, true); });
    const std::uint64_t wet = DrawsOf([&] { m_pWorld->Render(&m_rig.viewport); });
    water.DeleteWaterAreaByID(kPond);
    const std::uint64_t dry = DrawsOf([&] { m_pWorld->Render(&m_rig.viewport); });
    // The surface must cost at least one draw, or the equality below could hold as 0 = 0. With the
    // pond removed the world draws everything but the water, so the difference is the water's
    // share; drawing it twice would give 2 * surface.
    ASSERT_GT(surface, 0u);
    EXPECT_EQ(wet - dry, surface);
}

TEST_F(World, LetsTheGamesShadowsFallOnItsTerrainAlongTheSun)
{
    // Accepts every caster and does nothing with it. The test needs only that the host has a
    // projector, as that decides whether a shadow pass is made.
    struct Projector : CHCSpotProjector {
        bool AddSpotShadowCaster(const CHCShadowCaster&, const CHCSpotBeam&) override { return true; }
    } projector;
    ASSERT_TRUE(Load());
    m_pWorld->RenderShadows(&m_rig.viewport);
    EXPECT_EQ(m_host.iShadowPasses, 0) << "the game has no shadow render";

    m_host.pSpotProjector = &projector;
    m_rig.Device().SetAlphaBlendEnable(false);
    m_pWorld->RenderShadows(&m_rig.viewport);
    ASSERT_EQ(m_host.iShadowPasses, 1);
    EXPECT_EQ(m_host.lastShadows->pTerrain, m_pWorld->GetTerrain());
    EXPECT_EQ(m_host.lastShadows->pViewport, &m_rig.viewport);
    EXPECT_THAT(m_host.lastShadows->vLightDir, IsNear(m_rig.light->GetLightParam().direction));
}

TEST_F(World, TracesOnlyTheFirstTenthOfARayAgainstTheTerrain)
{
    ASSERT_TRUE(Load());
    m_pWorld->Tick(0);
    V3DVECTOR3 vHit;
    V3DVECTOR3 vNormal;
    float fFraction = 0;
    // A tenth of the 200 units is 20, which reaches from height 10 down to -10. The ground at 0 is
    // met after 10 of them, hence 0.5; measured along the whole ray it would be 0.05.
    ASSERT_TRUE(m_pWorld->RayTrace({1, 10, 1}, {0, -200, 0}, vHit, fFraction, vNormal));
    EXPECT_THAT(vHit, IsNear(V3DVECTOR3(1, 0, 1), 0.05f));
    EXPECT_NEAR(fFraction, 0.5f, 0.01f) << "of the tenth";
    EXPECT_THAT(vNormal, IsNear(V3DVECTOR3(0, 1, 0), 0.01f));
    // A tenth of 50 is 5, so the trace ends at height 5, above the ground. The ray of no length
    // after it has nothing to trace and must report no hit.
    EXPECT_FALSE(m_pWorld->RayTrace({1, 10, 1}, {0, -50, 0}, vHit, fFraction, vNormal));
    EXPECT_FALSE(m_pWorld->RayTrace({1, 10, 1}, {0, 0, 0}, vHit, fFraction, vNormal));
}

TEST_F(World, FliesTheCameraAlongANamedRouteUntilItIsStopped)
{
    // 10 long at 2 a second: 5000 ms.
    BezierRouteDesc route = StraightRoute({0, 5, 0}, {10, 5, 0}, 2, 2);
    route.strName = "Fly";
    for (BezierRouteDesc::Point& point : route.aPoints) {
        point.fFOV = 40;
        point.vDir = {1, 0, 0};
    }
    BezierRouteDesc still = route;
    still.strName = "Still";
    // The copy keeps its points and loses only its segments, so it can be found by name but not
    // walked.
    still.aSegments.clear();
    m_files.scene.aObjects = {EncodeBezierRoute(route, 15), EncodeBezierRoute(still, 15)};
    m_files.scene.aBlocks = {{}};
    m_files.scene.aBlocks[0].List(SceneList::Routes) = {{3, 0}, {4, 1}};
    ASSERT_TRUE(Load()) << m_log.Text();

    EXPECT_FALSE(m_pWorld->PlayCameraRoute("fly", CHCRouteWalker::kOnce)) << "names match with case";
    EXPECT_EQ(m_pWorld->GetCameraRouteWalker(), nullptr);
    ASSERT_TRUE(m_pWorld->PlayCameraRoute("Fly", CHCRouteWalker::kOnce));
    const float fRatio = m_rig.camera.GetRatio();
    // Half of the 5000 ms, so the camera is halfway along, at x = 5. The field of view is given as
    // 40 degrees in the route and reaches the camera in radians.
    m_pWorld->Tick(2500);
    EXPECT_THAT(m_rig.camera.GetPos(), IsNear(V3DVECTOR3(5, 5, 0), 0.01f));
    EXPECT_THAT(m_rig.camera.GetDir(), IsNear(V3DVECTOR3(1, 0, 0), 0.01f));
    EXPECT_NEAR(m_rig.camera.GetFOV(), 40 * 0.017453292f, 1e-5f);
    EXPECT_EQ(m_rig.camera.GetRatio(), fRatio) << "a ratio of 0 keeps the window's";

    // A refused request must leave the current flight and its mode alone, which the ticks below
    // confirm.
    EXPECT_FALSE(m_pWorld->PlayCameraRoute("Nowhere", CHCRouteWalker::kLoop));
    EXPECT_FALSE(m_pWorld->PlayCameraRoute("Still", CHCRouteWalker::kLoop)) << "it has no segment to walk";
    // Brings the total to 6500 ms, past the end at 5000. Had a refused request switched the flight
    // to a loop, the camera would be 1500 ms into a second lap, near x = 3.
    for (int i = 0; i < 4; ++i)
        m_pWorld->Tick(1000);
    EXPECT_THAT(m_rig.camera.GetPos(), IsNear(V3DVECTOR3(10, 5, 0), 0.01f)) << "an ended route holds the camera";
    // Shows that the ended route is still in charge: the camera is moved by hand, and the next
    // tick puts it back at the end.
    m_rig.camera.SetPos({1, 1, 1});
    m_pWorld->Tick(30);
    EXPECT_THAT(m_rig.camera.GetPos(), IsNear(V3DVECTOR3(10, 5, 0), 0.01f));

    // After the stop the same move by hand survives a tick, so the world no longer writes to the
    // camera.
    EXPECT_TRUE(m_pWorld->StopCameraRoute());
    m_rig.camera.SetPos({1, 1, 1});
    m_pWorld->Tick(30);
    EXPECT_THAT(m_rig.camera.GetPos(), IsNear(V3DVECTOR3(1, 1, 1)));
}

} // namespace
