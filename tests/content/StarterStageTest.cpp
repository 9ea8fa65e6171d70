/*
 * Loads the starter stage into an engine without the whole game and checks its parts: placements,
 * floor, grass, pond, flock, camera routes, effects, and the look by day and night. Load makes a
 * fresh world, Run moves it on in fixed ticks, and Show draws a frame in the order that queued
 * models and effects need. ColorAt then reads that picture at a point of the world, through the
 * viewport as it stands at the time of the call. The names of routes and effects are read from the
 * script and the documentation, so these can't drift from the stage unnoticed.
 */
#include "engine/device/V3DDevice.h"
#include "engine/device/V3DTextureProxy.h"
#include "engine/texture/V3DTexture.h"
#include "gfx/resources/GfxResMan.h"
#include "platform/os/FileSystem.h"
#include "scene/critters/CHCCritterGroup.h"
#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLFlockBehaviour.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/plants/CHLGrassLand.h"
#include "scene/plants/CHLGrassType.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/world/CHCScene.h"
#include "scene/world/CHCWorld.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/model/V3DSkinModelMan.h"
#include "skin/render/V3DSkinRender.h"
#include "support/SourceTree.h"
#include "support/content/StarterTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/platform/Picture.h"
#include "support/scene/world/SceneHostRig.h"
#include "terrain/land/V3DTerrain2Env.h"
#include "terrain/water/V3DTerrainWater.h"

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

namespace {

constexpr const char* kStage = "Maps\\starter\\starter.hcwld";
constexpr int kTickMs = 50;

/// What the game sets up before it opens a stage: terrain, skinned models and effects.
EngineRig::Options StageEngine()
{
    return {.width = 800, .height = 600, .prepare = [](V3DEngine& engine, gpu::Adapter&) {
                engine.AddModule(std::make_unique<V3DTerrain2Module>());
                engine.AddModule(std::make_unique<V3DSkinMan>());
                engine.AddModule(std::make_unique<V3DSkinModelMan>());
            }};
}

std::string SourceText(const std::string& path)
{
    // A file that can't be opened gives an empty text. The tests then find no names in it and stop
    // at their check for an empty list.
    std::ifstream file(std::string(SourceRoot()) + "/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The quoted names in the first line of the text that matches.
std::vector<std::string> QuotedNames(const std::string& text, const std::regex& line)
{
    std::vector<std::string> names;
    std::smatch found;
    // No match gives an empty list, which callers must check, or their loops would test nothing.
    if (!std::regex_search(text, found, line))
        return names;
    // A named copy, because the iterators below point into this string and would dangle on a
    // temporary.
    const std::string listed = found.str();
    // Takes names in double quotes as Lua writes them, or in backticks as Markdown does. Just one
    // of the two groups matches for a name: shots = {"a", "b"} gives a and b, both from the first
    // group.
    const std::regex quoted("\"([^\"]+)\"|`([^`]+)`");
    for (auto it = std::sregex_iterator(listed.begin(), listed.end(), quoted); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    return names;
}

/// The lines of a log but those in which the terrain tells which texture formats it took.
std::string Complaints(const std::string& log)
{
    std::string complaints;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("texture format is") == std::string::npos)
            complaints += line + "\n";
    }
    return complaints;
}

class StarterStage : public StarterTest {
protected:
    // The rig comes first because the host is built on it; the members are declared in the same
    // order. Clearing the log at the end drops what the setup wrote, so a test's log begins with
    // its own loading.
    StarterStage() : m_rig(StageEngine()), m_host(m_rig)
    {
        m_rig.engine.GetSkinMan()->LoadSkinModelVertexShaders("Configs\\skinmodelvs.cfg");
        GetGfxResMan()->Init(&m_rig.Device());
        m_log.Clear();
    }

    ~StarterStage() override
    {
        // The world goes first, while the effect manager is still initialised. The rig and its
        // device follow after this body, as members.
        m_world.reset();
        GetGfxResMan()->Release();
    }

    bool Load()
    {
        // emplace destroys a world from an earlier call, so loading twice in one test starts again
        // from a new stage.
        m_world.emplace(m_host);
        return m_world->Init() && m_world->LoadWorld(kStage);
    }

    void Run(int milliseconds)
    {
        // Time passes in whole ticks and is rounded up: 1000 ms are 20 ticks, and 1020 ms would be
        // 21. The world moves before the engine's animation in each tick.
        for (; milliseconds > 0; milliseconds -= kTickMs) {
            m_world->Tick(kTickMs);
            m_rig.engine.TickAnimation();
        }
    }

    image::Picture Show()
    {
        // The device's reset would switch the fog on, whose values the stage sets.
        m_rig.Device().SetFogEnable(true);
        // The order matters: rendering the world queues skinned models and effects, so these can
        // be drawn only afterwards. Opaque skins precede the transparent ones, each pass is
        // followed by its own reset, and the effects come last.
        return m_rig.Frame([&] {
            m_world->Render(&m_rig.viewport);
            // What the stage queued of skinned models and effects, as the game draws it.
            V3DSkinRender& skins = *m_rig.engine.GetSkinMan()->GetCurSkinRender();
            skins.Render(&m_rig.viewport, false);
            skins.ResetRenderInfo(false);
            skins.RenderAlpha(&m_rig.viewport);
            skins.ResetRenderInfo(true);
            GfxResMan& effects = *GetGfxResMan();
            // The lists are prepared after the world has queued its effects, and before they are
            // drawn.
            effects.PrepareRenderLists();
            effects.Render3DGfx(&m_rig.viewport);
        });
    }

    std::uint32_t ColorAt(const image::Picture& picture, const V3DVECTOR3& point)
    {
        V3DVECTOR3 pixel;
        // Transform gives false for a point that lies on the picture, hence the inverted check.
        // The pixel's coordinates are cut to whole numbers.
        EXPECT_FALSE(m_rig.viewport.Transform(point, pixel)) << "off the picture";
        return picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    EngineRig m_rig;
    SceneHostRig m_host;
    std::optional<CHCWorld> m_world;
};

TEST_F(StarterStage, LoadsWholeWithoutAWordInTheLogs)
{
    ASSERT_TRUE(Load()) << m_log.Text();
    Run(4000);
    // Drawn only for the log: complaints made while rendering count in the next check too.
    Show();
    EXPECT_EQ(Complaints(m_log.Text()), "");

    const std::vector<CHCPlacement>& places = m_world->GetPlacements();
    // Guards the two fixed records, camera and dancer, that are read by index below.
    ASSERT_GE(places.size(), 2u);
    EXPECT_THAT(m_rig.camera.GetPos(), IsNear(places[CHCWorld::kCameraRecord].vPos));
    ASSERT_TRUE(m_host.dancers);
    EXPECT_THAT(m_host.dancers->vPos, IsNear(places[CHCWorld::kDancerRecord].vPos));
    // The floor lies 0.30 to 0.40 above the terrain at her place.
    EXPECT_NEAR(m_host.dancers->vPos.y, m_world->GetTerrainHeight(m_host.dancers->vPos) + 0.35f, 0.05f)
        << "she stands on the floor, above the ground";

    // She stands on the floor's brush, and the camera is near enough for her shadow to fall on it.
    V3DVECTOR3 hit, normal;
    float fraction = 0;
    // The ray starts 2 above her feet and runs 4 down, so the feet lie half way along it and a
    // floor slightly too high or too low would still be hit, and then fail the comparison.
    const V3DVECTOR3 above = m_host.dancers->vPos + V3DVECTOR3(0, 2, 0);
    ASSERT_TRUE(m_world->RayTrace(above, {0, -4, 0}, hit, fraction, normal));
    EXPECT_THAT(hit, IsNear(m_host.dancers->vPos, 0.01f));
    SHADOWRECEIVERS request;
    request.vPos = above;
    request.vDir = {0, -4, 0};
    request.fRadius1 = request.fRadius2 = 2;
    request.bEnabled = true;
    m_world->GetOrnamentMan()->GetShadowGrid()->GetReceivers(request);
    EXPECT_FALSE(request.aIndices.empty());
    EXPECT_LE(request.aVertices.size(), 4096u) << "what the game's shadow takes";

    const CHLGrassType* pGrass = m_world->GetGrassLand()->FindGrassType(0);
    ASSERT_NE(pGrass, nullptr);
    EXPECT_EQ(pGrass->GetBitsMaps().size(), 1u);
    EXPECT_TRUE(m_world->GetTerrainWater()->IsUnderWater({14, 0.5f, 11})) << "the pond";

    // A flock flies over the stage, clear of the ground.
    const CHCCritterGroup* pFlock = nullptr;
    // The flock's id is not fixed here, so ids 1 to 99 are tried. The cast gives null for an empty
    // id or another kind of object, and the loop ends at the first group.
    for (std::uint32_t id = 1; id < 100 && !pFlock; ++id)
        pFlock = dynamic_cast<const CHCCritterGroup*>(m_world->GetScene()->GetSceneObject(id));
    ASSERT_NE(pFlock, nullptr);
    const auto& birds = pFlock->GetFlock()->GetCritters();
    EXPECT_EQ(static_cast<int>(birds.size()), pFlock->GetCount());
    for (const auto& pBird : birds)
        EXPECT_GT(pBird->m_vPos.y, m_world->GetTerrainHeight(pBird->m_vPos));
    EXPECT_FALSE(m_world->GetScene()->IsUnderWater());
}

TEST_F(StarterStage, HasTheCameraRoutesOfTheStarterScripts)
{
    // Only the first list of shots in the script is read. A shot added there without a route in
    // the stage fails this test.
    const std::vector<std::string> shots =
        QuotedNames(SourceText("content/script/MusicDB.lua"), std::regex("shots = \\{[^}]*\\}"));
    ASSERT_FALSE(shots.empty());
    ASSERT_TRUE(Load());
    for (const std::string& shot : shots) {
        EXPECT_TRUE(m_world->PlayCameraRoute(shot.c_str(), 2)) << shot;
        // Read once the route has begun and compared after a second of flight, so a route that
        // changes the ratio on its way is caught.
        const float ratio = m_rig.camera.GetRatio();
        Run(1000);
        EXPECT_EQ(m_rig.camera.GetRatio(), ratio) << shot << " keeps the window's ratio";
        // The camera must be more than 1 above the terrain at the place it has reached after that
        // second.
        EXPECT_GT(m_rig.camera.GetPos().y, m_world->GetTerrainHeight(m_rig.camera.GetPos()) + 1) << shot;
    }
    EXPECT_TRUE(m_world->StopCameraRoute());
}

TEST_F(StarterStage, HasTheEffectsThatItsPageNamesForEffectBlocks)
{
    // The pattern takes the line that begins the passage and the one after it, so the names must
    // stand within these two lines.
    const std::vector<std::string> names =
        QuotedNames(SourceText("docs/content.md"), std::regex("Effect blocks of the starter stage[^\\n]*\\n[^\\n]*"));
    ASSERT_FALSE(names.empty());
    ASSERT_TRUE(Load());
    for (const std::string& name : names)
        m_world->GetOrnamentMan()->PlayScriptGfx(name.c_str(), 1, 500);
    Run(1000);
    int shown = 0;
    // Running effects are looked up by id. An effect under a name that the page doesn't list
    // fails, and so does a count that differs from the list.
    for (std::uint32_t id = 1; id < 100; ++id) {
        if (const SCRIPTGFXOBJ* pEffect = m_world->GetOrnamentMan()->GetScriptGfxObject(id)) {
            EXPECT_NE(std::ranges::find(names, std::string(pEffect->strName.c_str())), names.end());
            EXPECT_TRUE(pEffect->pEffect && !pEffect->pEffect->IsStopped()) << pEffect->strName.c_str();
            ++shown;
        }
    }
    EXPECT_EQ(shown, static_cast<int>(names.size()));
    EXPECT_EQ(Complaints(m_log.Text()), "");
}

TEST_F(StarterStage, ShowsItsFloorBackdropAndSkyByDayAndByNight)
{
    ASSERT_TRUE(Load());
    struct Time {
        float fDayNight;
        const char* szName;
    };
    std::vector<image::Picture> pictures;
    // The day comes first, and the comparison of the sky at the end relies on that order. Both
    // pictures are of the same world, which is not loaded again between them.
    for (const Time time : {Time{0.2f, "starter_stage_day"}, Time{0.85f, "starter_stage_night"}}) {
        m_world->SetDayNight(time.fDayNight);
        // The second argument is 0 by day and 1 by night, from the comparison with 0.5.
        for (const char* szName : {"sparkle", "halo", "fountains"})
            m_world->GetOrnamentMan()->PlayScriptGfx(szName, time.fDayNight > 0.5f, 500);
        Run(4000);
        pictures.push_back(Show());
        SavePng(pictures.back(), time.szName);
    }
    // Points in the world, not pixels. They are looked up while the camera still stands where the
    // pictures were drawn, before the orbit moves it.
    const V3DVECTOR3 screen(0, 4.6f, 7.4f);
    const V3DVECTOR3 floor(1, 1.35f, -1.5f);
    for (const image::Picture& picture : pictures) {
        EXPECT_NE(ColorAt(picture, screen), ColorAt(picture, floor));
        // A floor in the background's colour would mean that nothing was drawn there.
        EXPECT_NE(ColorAt(picture, floor), EngineRig::kBackground);
    }
    // The screen shows the game's picture.
    const auto pBlue = V3DTexture::CreateColorTexture(&m_rig.Device(), 2, 2, 0xFF0000FF);
    V3DTextureProxy picture(&m_rig.Device());
    picture.SetD3DTexture(pBlue->GetD3DTexture());
    // Set before the stage is loaded again, so the new world has the picture from its start.
    m_host.pScreenTexture = &picture;
    ASSERT_TRUE(Load());
    Run(4000);
    const std::uint32_t shown = ColorAt(Show(), screen);
    // The bounds ask for a clearly blue screen with hardly any red, not for the texture's exact
    // colour.
    EXPECT_TRUE(V3DColorBlue(shown) > 0x40 && V3DColorRed(shown) < 0x20) << std::hex << shown;
    // The proxy is local to this test while the host outlives it, so the pointer is taken back
    // before it would dangle.
    m_host.pScreenTexture = nullptr;

    // Half way round the dancer, as the starter scripts fly it.
    ASSERT_TRUE(m_world->PlayCameraRoute("orbit", 2));
    m_world->SetDayNight(0.4f);
    // 52 ticks of 50 ms along the route.
    Run(2600);
    SavePng(Show(), "starter_stage_orbit");

    // The sky darkens at night.
    const auto brightness = [](std::uint32_t color) {
        return V3DColorRed(color) + V3DColorGreen(color) + V3DColorBlue(color);
    };
    // The pixel lies in the middle of the 800 wide picture, five rows from the top, where the sky
    // is. The sum of its channels by day must be more than twice that by night: 300 against 140
    // would pass, 300 against 150 would not.
    EXPECT_GT(brightness(pictures[0].At(400, 5)), 2 * brightness(pictures[1].At(400, 5)));
}

} // namespace
