#include "engine/light/V3DLight.h"
#include "formats/engine/TgaWriter.h"
#include "formats/gfx/EffectWriter.h"
#include "formats/scene/routes/RouteWriter.h"
#include "game/CHCStage.h"
#include "game/world/CHCWorldStage.h"
#include "gfx/core/V3DGFXElement.h"
#include "platform/os/FileSystem.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MathMatchers.h"
#include "support/game/GameTest.h"
#include "support/game/StandWorld.h"
#include "support/platform/Picture.h"

namespace {

constexpr V3DVECTOR3 kCameraPlace(1, 5, -20);
constexpr V3DVECTOR3 kDancerPlace(2, 0, 3);
constexpr std::uint32_t kFirstScriptEffect = 20;

class Stage : public GameTest {
protected:
    void SetUp() override
    {
        m_files.global.aPlaces = {{kCameraPlace}, {kDancerPlace, {1, -2, 0}}};
        m_folder.InstallContent("Shaders");
        m_folder.InstallContent("Configs/terrain2_shaders.cfg");
        m_folder.Write("Surfaces\\ingame\\simpleshadow.tga", EncodeTga(image::Picture(4, 4)));
        GameTest::SetUp();
    }

    bool Load()
    {
        m_files.Write(m_folder);
        return Game().LoadWorld(SmallWorld::kPath);
    }

    CHCOrnamentMan& Ornaments()
    {
        return *dynamic_cast<CHCWorldStage&>(*Game().GetWorld()).GetWorld().GetOrnamentMan();
    }

    /// An effect with a light that plays until it is stopped, which the stage shows under the name.
    void AddScriptEffect(const std::string& name)
    {
        V3DGFXEx effect;
        effect.Init(Game().GetV3DDevice());
        std::unique_ptr<V3DGFXElement> pLight = CreateGfxElement(Game().GetV3DDevice(), &effect, GfxElementType::Light);
        pLight->GetKeyPointSet().AddKeyPoint({{}, V3DGFXKeyPoint::kEndless});
        effect.AddElement(std::move(pLight));
        m_folder.Write("Gfx\\" + name + ".gfx", EncodeEffect(effect));

        const auto id = static_cast<std::uint32_t>(kFirstScriptEffect + m_scriptEffects.size());
        const Bytes record =
            ByteBuilder().U32(id).Floats({0, 1, 0, 0, 0, 1, 0, 1, 0}).String(name).String(name + ".gfx");
        m_scriptEffects.push_back(id);
        m_files.scene.aBlocks.resize(1);
        m_files.scene.aBlocks[0].List(SceneList::ScriptEffects).push_back({.record = record});
    }

    /// Of the stage's effect of that name; -1 while it is not playing.
    float ScriptAlpha(std::size_t index)
    {
        const SCRIPTGFXOBJ* pObject = Ornaments().GetScriptGfxObject(m_scriptEffects.at(index));
        return pObject && pObject->pEffect ? pObject->pEffect->GetAlphaFactor() : -1;
    }

    void AddEffectBlock(int channel, int start, int length, const char* szName)
    {
        CHLTrackSet& tracks = *Game().GetTrackSet();
        if (channel == tracks.GetChannelCount(CHLChannelKind::Effect))
            tracks.AddChannel(CHLChannelKind::Effect);
        tracks.AddBlock(CHLChannelKind::Effect, channel, start, length);
        const int block = tracks.GetChannel(CHLChannelKind::Effect, channel)->GetBlockCount() - 1;
        tracks.SetEffectBlockProp(channel, block, szName, length, 8, 8);
    }

    V3DCameraBase& Camera() const { return *m_rig.GetV3DViewport()->GetCamera(); }

    SmallWorld m_files;
    std::vector<std::uint32_t> m_scriptEffects;
};

TEST_F(Stage, StandsTheDancerWhereTheWorldSaysAndKeepsHerThere)
{
    ASSERT_TRUE(Load()) << m_folder.ReadText("Logs\\Taktorin.log");
    ASSERT_NE(Game().GetWorld(), nullptr);
    EXPECT_THAT(Camera().GetPos(), IsNear(kCameraPlace));
    EXPECT_THAT(Dancer().GetPos(), IsNear(kDancerPlace));
    EXPECT_THAT(Dancer().GetModel()->GetDir(), IsNear(V3DVECTOR3(1, 0, 0)));

    // After a run she is drawn back to where she started, which is now the world's place.
    LoadSong(10);
    ASSERT_TRUE(Play(0));
    m_rig.PlayTo(64);
    Game().Stop();
    m_rig.Pass(3000);
    EXPECT_THAT(Dancer().GetPos(), IsNear(kDancerPlace, 0.01f));
}

TEST_F(Stage, ADancerRecordThatPointsStraightDownKeepsHerFacing)
{
    const V3DVECTOR3 before = Dancer().GetModel()->GetDir();
    m_files.global.aPlaces[1].vDir = {0, -1, 0};
    ASSERT_TRUE(Load());
    EXPECT_THAT(Dancer().GetPos(), IsNear(kDancerPlace));
    EXPECT_THAT(Dancer().GetModel()->GetDir(), IsNear(before));
}

TEST_F(Stage, ARayOntoTheStagePutsHerWhereItMeetsTheGroundFacingBackAlongIt)
{
    ASSERT_TRUE(Load());
    // The ground can be met once the stage has taken in what lies around the camera; its seams are a hundredth thick.
    m_rig.Tick();
    constexpr float kSeam = 0.02f;
    const V3DVECTOR3 before = Dancer().GetPos();
    // Rays as long as the view is deep, as the view casts them. Upwards this one meets nothing.
    EXPECT_FALSE(Game().PlacePlayerOnRay({-3, 4, 1}, {80, 80, 0}));
    EXPECT_THAT(Dancer().GetPos(), IsNear(before));

    // Down at 45 degrees from her left, onto the flat ground.
    ASSERT_TRUE(Game().PlacePlayerOnRay({-3, 4, 1}, {80, -80, 0}));
    EXPECT_THAT(Dancer().GetPos(), IsNear(V3DVECTOR3(1, 0, 1), kSeam));
    EXPECT_THAT(Dancer().GetModel()->GetDir(), IsNear(V3DVECTOR3(-1, 0, 0)));
    EXPECT_THAT(Dancer().GetPlayData()->GetStartPos(), IsNear(V3DVECTOR3(1, 0, 1), kSeam));

    // Straight down gives no way to face, and she keeps hers.
    ASSERT_TRUE(Game().PlacePlayerOnRay({-1, 4, 0}, {0, -80, 0}));
    EXPECT_THAT(Dancer().GetPos(), IsNear(V3DVECTOR3(-1, 0, 0), kSeam));
    EXPECT_THAT(Dancer().GetModel()->GetDir(), IsNear(V3DVECTOR3(-1, 0, 0)));
}

TEST_F(Stage, AWorldThatDoesNotLoadLeavesNoneAndTheGridComesBack)
{
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Load());
    ASSERT_TRUE(os::RemoveFile("Maps\\scenelights.dat"));
    EXPECT_FALSE(Game().LoadWorld(SmallWorld::kPath));
    EXPECT_EQ(Game().GetWorld(), nullptr);
    EXPECT_EQ(m_rig.GetV3DEngine()->GetSky(), nullptr);
    EXPECT_FALSE(Game().LoadWorld("Maps\\none.hcwld"));

    // From above, the green grid around the dancer.
    m_rig.Pass(100);
    Camera().SetPos(Dancer().GetPos() + V3DVECTOR3(0, 6, 0));
    Camera().SetDirAndUp(-g_vAxisY, g_vAxisZ);
    const image::Picture picture = m_rig.Draw();
    int green = 0;
    for (int x = 128; x < 128 + 768; ++x)
        green += IsColor(0, 255, 0).Matches(picture.At(x, 200));
    EXPECT_EQ(green, 5);
}

TEST_F(Stage, EffectBlocksFadeTheStagesEffectsInAndOutOverTheirCells)
{
    AddScriptEffect("spark");
    AddScriptEffect("muted");
    ASSERT_TRUE(Load());
    LoadSong(20);
    // Heard from cell 16 to 80; the second channel is muted.
    AddEffectBlock(0, 16, 64, "spark");
    AddEffectBlock(1, 16, 64, "muted");
    Game().GetTrackSet()->SetChannelState(CHLChannelKind::Effect, 1, CHLChannelState::Mute);

    ASSERT_TRUE(Play(0));
    m_rig.PlayTo(16);
    m_rig.Tick();
    EXPECT_NEAR(ScriptAlpha(0), 0, 0.05f);
    // Eight cells at 120 BPM are 500 ms.
    m_rig.Pass(250);
    EXPECT_NEAR(ScriptAlpha(0), 0.5f, 0.05f);
    m_rig.Pass(250);
    EXPECT_NEAR(ScriptAlpha(0), 1, 0.05f);
    EXPECT_EQ(ScriptAlpha(1), -1) << "a muted channel plays nothing";

    m_rig.PlayTo(80);
    m_rig.Pass(250);
    EXPECT_NEAR(ScriptAlpha(0), 0.5f, 0.05f);
    m_rig.Pass(300);
    EXPECT_EQ(ScriptAlpha(0), -1) << "faded out, the effect goes";
}

TEST_F(Stage, ABlankBlockStillHoldsTheGroupsBack)
{
    ASSERT_TRUE(Load());
    LoadSong(20);
    Game().GetTrackSet()->AddChannel(CHLChannelKind::Blank);
    Game().GetTrackSet()->AddBlock(CHLChannelKind::Blank, 0, 60, 20);
    ASSERT_TRUE(Play());
    m_rig.PlayTo(79);
    EXPECT_EQ(m_rig.Input().GetProgress().iKeyCount, 0);
    m_rig.PlayTo(81);
    EXPECT_EQ(m_rig.Input().GetProgress().iKeyCount, 3);
}

TEST_F(Stage, AScriptFliesTheCameraAlongANamedRouteUntilItIsStopped)
{
    // 10 long at 2 a second: 5000 ms.
    BezierRouteDesc route = StraightRoute({0, 5, 0}, {10, 5, 0}, 2, 2);
    route.strName = "Fly";
    m_files.scene.aObjects = {EncodeBezierRoute(route, 15)};
    m_files.scene.aBlocks.resize(1);
    m_files.scene.aBlocks[0].List(SceneList::Routes) = {{1, 0}};
    ASSERT_TRUE(Load());

    EXPECT_EQ(Lua("return DanceApi.PlayCameraRoute('Nowhere', 0)"), "false");
    EXPECT_EQ(Lua("return DanceApi.PlayCameraRoute('Fly', 0)"), "true");
    m_rig.Pass(2500);
    EXPECT_THAT(Camera().GetPos(), IsNear(V3DVECTOR3(5, 5, 0), 0.1f));
    m_rig.Pass(3000);
    EXPECT_THAT(Camera().GetPos(), IsNear(V3DVECTOR3(10, 5, 0), 0.1f)) << "an ended route holds the camera";

    EXPECT_EQ(Lua("return DanceApi.StopCameraRoute()"), "");
    Camera().SetPos({-3, 2, 1});
    m_rig.Pass(100);
    EXPECT_THAT(Camera().GetPos(), IsNear(V3DVECTOR3(-3, 2, 1)));

    // Stopping the run frees the camera as well.
    LoadSong(10);
    ASSERT_TRUE(Play(0));
    EXPECT_EQ(Lua("return DanceApi.PlayCameraRoute('Fly', 1)"), "true");
    m_rig.Pass(1000);
    EXPECT_THAT(Camera().GetPos(), IsNear(V3DVECTOR3(2, 5, 0), 0.2f));
    Game().Stop();
    Camera().SetPos({-3, 2, 1});
    m_rig.Pass(100);
    EXPECT_THAT(Camera().GetPos(), IsNear(V3DVECTOR3(-3, 2, 1)));
}

TEST_F(Stage, HerShadowFallsOnTheOrnamentThatSheStandsOn)
{
    StandWorld stand;
    stand.global = m_files.global;
    stand.Write(m_folder);
    ASSERT_TRUE(Game().LoadWorld(SmallWorld::kPath)) << m_folder.ReadText("Logs\\Taktorin.log");
    ASSERT_NE(Ornaments().GetOrnament(StandWorld::kStandId), nullptr);

    // The stage takes shadows once its grids have been filled, after the first second.
    Camera().SetPos({0, 5, 0.5f});
    Camera().SetDirAndUp(-g_vAxisY, g_vAxisZ);
    m_rig.Pass(1100);
    const std::optional<V3DVECTOR3> hit = Game().GetWorld()->RayTrace({0, 10, 0}, {0, -20, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->y, 1, 0.01f) << "on the ornament, not on the ground below";
    Dancer().SetPos(*hit);
    // Her arm faces the light.
    Dancer().SetDirAndUp(-g_vAxisZ, g_vAxisY);

    // Bent, her arm is wide enough for what falls beside it.
    ASSERT_TRUE(Dancer().GetPlayData()->PlayModelAction("bend", 1, 0));
    m_rig.Pass(900);
    V3DLIGHTPARAM sun = m_rig.GetDirLight()->GetLightParam();
    sun.direction = V3DNormalize({0, -1, 1});
    m_rig.GetDirLight()->SetLightParam(sun);
    Camera().SetPos({0, 5.4f, 0});
    Camera().SetDirAndUp(-g_vAxisY, g_vAxisZ);
    const image::Picture lit = m_rig.Draw();
    Game().EnableShadow(true);
    const image::Picture shaded = m_rig.Draw();
    SavePng(shaded, "shadow_on_ornament");
    // The ornament is all that shows white, and the ground under it is hidden.
    int darkened = 0;
    for (std::size_t i = 0; i < lit.texels.size(); ++i)
        darkened += V3DColorRed(lit.texels[i]) > 250 && V3DColorRed(shaded.texels[i]) < 128;
    EXPECT_GT(darkened, 500);
}

} // namespace
