/*
 * Checks the grid of scene lights that answers which light is nearest to a point, and how its
 * answer reaches a skinned model. Load reads the stage's fixed lights from a file, Update places a
 * window of cells about the camera and takes in the effect lights registered for that frame, and
 * GetNearestLight then searches the cell of the point. The order matters: effect lights must be
 * registered before Update, and lookups follow it. Registered lights pass through a list shared by
 * the whole program, which the fixture empties when it ends.
 */
#include "engine/device/V3DDevice.h"
#include "formats/scene/lights/SceneLightsWriter.h"
#include "gfx/resources/GfxResMan.h"
#include "scene/lights/CHCSceneLights.h"
#include "skin/model/V3DSkinModel.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/scene/world/SceneHostRig.h"

#include <array>
#include <deque>

namespace {

constexpr const char* kPath = "Maps\\stage\\scenelights.dat";
// Ten cells of 12 units make a window 120 units wide, 60 to each side of the camera.
constexpr float kCellSize = 12;
constexpr int kDimension = 10;

/// A grid as the world makes it, with the camera at the origin.
class SceneLightsTest : public FileLayerTest {
protected:
    SceneLightsTest()
    {
        m_stageLog.Open("Scene.log", "Stage log");
        m_lights.Init(nullptr, kCellSize, kDimension, &m_stageLog);
    }

    ~SceneLightsTest() override
    {
        // The list refers to the sources in m_effects, so it is emptied here, before the members
        // are destroyed. This also keeps a light that no Update consumed from reaching the next
        // test.
        GetGfxResMan()->GetLightList().Clear();
        m_stageLog.Close();
    }

    // Goes through a real file, so each test that uses it also passes through the encoder and the
    // reader.
    bool Load(const std::vector<SceneLightDesc>& lights)
    {
        m_folder.Write(kPath, EncodeSceneLights(lights));
        return m_lights.Load(kPath);
    }

    /// An effect's light, registered for this frame.
    void Register(const V3DVECTOR3& vPos, const V3DCOLORVALUE& diffuse, const V3DCOLORVALUE& ambient)
    {
        GfxLightSource& source = m_effects.emplace_back();
        source.param.position = vPos;
        source.param.range = 3;
        source.param.diffuse = diffuse;
        source.param.ambient = ambient;
        GetGfxResMan()->AddLight(source);
    }

    // Turns the success flag and the output parameter into an optional, so that a miss can't be
    // mistaken for a light with empty values.
    std::optional<CHCSceneLight> Nearest(const V3DVECTOR3& vPos) const
    {
        CHCSceneLight light;
        return m_lights.GetNearestLight(vPos, light) ? std::optional(light) : std::nullopt;
    }

    VLogFile m_stageLog;
    CHCSceneLights m_lights;
    // A deque, because growing at the end leaves the existing sources where they are. The shared
    // list refers to them by address, and a vector could move them.
    std::deque<GfxLightSource> m_effects;
};

// Range, attenuation and reach are left at the writer's defaults: 10, (1, 0, 0) and 5 each way, as
// the laid-out bytes further down show. The box therefore runs from -3 to 7 along x and z.
const SceneLightDesc kDaylit = {.vPos = {2, 1, 2},
                                .colAmbient = {0.2f, 0.4f, 0.6f, 0.8f},
                                .colDiffuse = {1, 0.5f, 0.25f, 0.5f},
                                .dwFlags = CHCSceneLight::kFollowsDayLight};

TEST_F(SceneLightsTest, ScalesALightThatFollowsTheDayByTheFactor)
{
    SceneLightDesc steady = kDaylit;
    // Far enough away that the two boxes share no cell: this one runs from -25 to -15, and the
    // other starts at -3.
    steady.vPos = {-20, 1, -20};
    steady.dwFlags = 0;
    ASSERT_TRUE(Load({kDaylit, steady}));
    m_lights.Update(30, 0.5f, {0, 5, 0});

    const std::optional<CHCSceneLight> daylit = Nearest({1, 1, 1});
    ASSERT_TRUE(daylit);
    EXPECT_THAT(daylit->vPos, IsNear({2, 1, 2}));
    EXPECT_EQ(daylit->fRange, 10);
    EXPECT_THAT(daylit->vAtten, IsNear({0, 0.4f, 0})) << "lookups always give this attenuation";
    // Half of 0.2, 0.4 and 0.6. The stored alpha of 0.8 plays no part, and the result has an alpha
    // of 1.
    EXPECT_THAT(daylit->colAmbient, IsNear(V3DCOLORVALUE{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_THAT(daylit->colDiffuse, IsNear(V3DCOLORVALUE{0.5f, 0.25f, 0.125f, 1}));

    // Without the flag the factor of 0.5 has no effect, and the ambient colour comes back as
    // stored.
    const std::optional<CHCSceneLight> plain = Nearest({-19, 1, -19});
    ASSERT_TRUE(plain);
    EXPECT_THAT(plain->colAmbient, IsNear(V3DCOLORVALUE{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(SceneLightsTest, LetsANearerEffectLightReplaceTheStagesOwn)
{
    ASSERT_TRUE(Load({kDaylit}));
    // About 0.71 from the point looked up, against 1.41 for the stage's light.
    Register({1.5f, 1, 1.5f}, {0.1f, 0.2f, 0.3f, 0.5f}, {0.25f, 0.5f, 0, 1});
    m_lights.Update(30, 0.5f, {0, 5, 0});

    // Its diffuse colour becomes the ambient one and the other way round, each doubled by its alpha.
    const std::optional<CHCSceneLight> light = Nearest({1, 1, 1});
    ASSERT_TRUE(light);
    EXPECT_THAT(light->vPos, IsNear({1.5f, 1, 1.5f}));
    // The effect was registered with a range of 3, but the lookup reports 10.
    EXPECT_EQ(light->fRange, 10);
    // Twice the alpha of 0.5 is 1, so the diffuse colour arrives unchanged; twice the alpha of 1
    // is 2, so 0.25 and 0.5 become 0.5 and 1. The day factor of 0.5 is not applied to either.
    EXPECT_THAT(light->colAmbient, IsNear(V3DCOLORVALUE{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_THAT(light->colDiffuse, IsNear(V3DCOLORVALUE{0.5f, 1, 0, 1}));
    EXPECT_EQ(GetGfxResMan()->GetLightList().GetCount(), 0) << "effects register again every frame";
    EXPECT_FALSE(m_effects.front().IsListed());

    // The next update has no effect light left, and the stage's light is back.
    m_lights.Update(30, 0.5f, {0, 5, 0});
    EXPECT_THAT(Nearest({1, 1, 1})->vPos, IsNear({2, 1, 2}));
}

TEST_F(SceneLightsTest, GivesNoLightOutsideTheWindow)
{
    SceneLightDesc wide = kDaylit;
    // The box runs from -98 to 102 along x and z and covers the whole window, so a miss can come
    // only from the window's limits. It ends at a height of 101, yet points at 400 and 800 are
    // lit: the box's height does not limit a lookup.
    wide.vReach = {100, 100, 100};
    ASSERT_TRUE(Load({wide}));
    m_lights.Update(30, 1, {0, 5, 0});

    // 60 units to each side of the camera, from the ground to a height of 800.
    for (const V3DVECTOR3& inside : {V3DVECTOR3(60, 0, -60), V3DVECTOR3(-60, 800, 60), V3DVECTOR3(0, 400, 0)})
        EXPECT_TRUE(Nearest(inside)) << inside.x << " " << inside.y << " " << inside.z;
    // Half a unit past a face loses the light, while the faces themselves count as inside. A point
    // at x = 60 would fall into column 10, one past the last, so that edge needs care in any
    // change to the lookup.
    for (const V3DVECTOR3& outside :
         {V3DVECTOR3(60.5f, 1, 0), V3DVECTOR3(0, 1, -60.5f), V3DVECTOR3(0, -0.5f, 0), V3DVECTOR3(0, 800.5f, 0)})
        EXPECT_FALSE(Nearest(outside)) << outside.x << " " << outside.y << " " << outside.z;

    CHCSceneLight light;
    // A stale value, to show that the output is reset even when no light is found.
    light.fRange = 7;
    EXPECT_FALSE(m_lights.GetNearestLight({100, 1, 0}, light));
    EXPECT_EQ(light.fRange, 0) << "the result starts empty";
}

TEST_F(SceneLightsTest, KeepsItsWindowUntilTheCameraLeavesACell)
{
    ASSERT_TRUE(Load({kDaylit}));
    m_lights.Update(30, 1, {0, 5, 0});
    // Moves of 11.9 in either direction keep the window. Rounding the position down to a cell
    // would give -1 for -11.9 and shift it along z.
    m_lights.Update(30, 1, {11.9f, 5, -11.9f});
    EXPECT_THAT(m_lights.GetWindow().Mins, IsNear({-60, 0, -60}));
    // A full 12 units shifts the window by one cell along x, from -60 to -48, and leaves z and the
    // height of 0 to 800 alone.
    m_lights.Update(30, 1, {12, 5, 0});
    EXPECT_THAT(m_lights.GetWindow().Mins, IsNear({-48, 0, -60}));
    EXPECT_THAT(m_lights.GetWindow().Maxs, IsNear({72, 800, 60}));
}

TEST_F(SceneLightsTest, PutsALightIntoEveryCellThatItsBoxTouches)
{
    // Its box runs from -10 to 10 along x and z: the columns and rows 4 and 5, and the cells on either side.
    SceneLightDesc light = kDaylit;
    light.vPos = {0, 1, 0};
    light.vReach = {10, 1, 10};
    ASSERT_TRUE(Load({light}));
    m_lights.Update(30, 1, {0, 5, 0});
    // Columns 4 and 5 span -12 to 0 and 0 to 12. The points at -11 and 11 lie outside the box but
    // inside those cells, so they are lit: the cell decides, not the box.
    for (const float x : {-11.0f, 0.0f, 11.0f})
        EXPECT_TRUE(Nearest({x, 1, -x})) << x;
    // Half a unit further on lie columns 3 and 6, which the box does not touch.
    for (const float x : {-12.5f, 12.5f}) {
        EXPECT_FALSE(Nearest({x, 1, 0})) << x;
        EXPECT_FALSE(Nearest({0, 1, x})) << x;
    }
}

TEST_F(SceneLightsTest, KeepsOnlyTheFirstThreeEffectLightsOfACell)
{
    // A file with no lights is valid, and leaves the effect lights without competition from the
    // stage.
    ASSERT_TRUE(Load({}));
    const std::array<float, 4> xs = {2, 3, 4, 1};
    // Registration order decides who gets in, so the light at x = 1, right on the point looked up,
    // comes last.
    for (const float x : xs)
        Register({x, 1, 1}, {x / 10, 0, 0, 0.5f}, {0, 0, 0, 1});
    m_lights.Update(30, 1, {6, 5, 6});

    // The fourth is the nearest to this point, but the cell has no room for it.
    const std::optional<CHCSceneLight> light = Nearest({1, 1, 1});
    ASSERT_TRUE(light);
    EXPECT_THAT(light->vPos, IsNear({2, 1, 1}));
}

TEST_F(SceneLightsTest, ReadsTheLightsAsLaidOut)
{
    // The version, the count, and for each light position, range, attenuation, the two colours, the box as centre,
    // extents, minimum and maximum, and the flags.
    const Bytes laidOut = ByteBuilder()
                              .U32(0x80000001)
                              .U32(2)
                              .Floats({2, 1, 2, 10, 1, 0, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 0.5f, 0.25f, 0.5f})
                              .Floats({2, 1, 2, 5, 5, 5, -3, -4, -3, 7, 6, 7})
                              .U32(1)
                              .Floats({10, 3, -4, 6, 1, 0.5f, 0.25f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f})
                              .Floats({10, 3, -4, 1, 2, 3, 9, 1, -7, 11, 5, -1})
                              .U32(0);
    // The values differ from field to field, so that swapped fields or axes would show. The reach
    // of 1, 2 and 3 about (10, 3, -4) gives the box from (9, 1, -7) to (11, 5, -1).
    const SceneLightDesc second = {.vPos = {10, 3, -4},
                                   .fRange = 6,
                                   .vAtten = {1, 0.5f, 0.25f},
                                   .colAmbient = {0.1f, 0.2f, 0.3f, 0.4f},
                                   .colDiffuse = {0.5f, 0.6f, 0.7f, 0.8f},
                                   .vReach = {1, 2, 3}};
    // The writer and the reader are both held against the same hand-laid bytes. Checked only
    // against each other, they could share a mistake.
    EXPECT_EQ(ToHex(EncodeSceneLights({kDaylit, second})), ToHex(laidOut)) << "the writer";

    m_folder.Write(kPath, laidOut);
    ASSERT_TRUE(m_lights.Load(kPath)) << m_log.Text();
    const std::vector<CHCSceneLight>& lights = m_lights.GetStaticLights();
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[0].vPos, V3DVECTOR3(2, 1, 2));
    EXPECT_EQ(lights[0].fRange, 10.0f);
    // Loading keeps the file's attenuation and alpha; the fixed attenuation and the alpha of 1
    // appear only in lookup results.
    EXPECT_EQ(lights[0].vAtten, V3DVECTOR3(1, 0, 0));
    EXPECT_EQ(lights[0].colAmbient, (V3DCOLORVALUE{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(lights[0].colDiffuse, (V3DCOLORVALUE{1, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(lights[0].dwFlags, CHCSceneLight::kFollowsDayLight);
    EXPECT_EQ(lights[1].vPos, V3DVECTOR3(10, 3, -4));
    EXPECT_EQ(lights[1].fRange, 6.0f);
    EXPECT_EQ(lights[1].vAtten, V3DVECTOR3(1, 0.5f, 0.25f));
    EXPECT_EQ(lights[1].colAmbient, (V3DCOLORVALUE{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(lights[1].colDiffuse, (V3DCOLORVALUE{0.5f, 0.6f, 0.7f, 0.8f}));
    EXPECT_EQ(lights[1].box.Center, V3DVECTOR3(10, 3, -4));
    EXPECT_EQ(lights[1].box.Extents, V3DVECTOR3(1, 2, 3));
    EXPECT_EQ(lights[1].box.Mins, V3DVECTOR3(9, 1, -7));
    EXPECT_EQ(lights[1].box.Maxs, V3DVECTOR3(11, 5, -1));
    EXPECT_EQ(lights[1].dwFlags, 0u);
}

TEST_F(SceneLightsTest, RefusesAFileOfAnotherVersionOrCutShort)
{
    m_folder.Write(kPath, EncodeSceneLights({kDaylit}, 0x80000002));
    EXPECT_FALSE(m_lights.Load(kPath));
    EXPECT_TRUE(m_log.Contains("CHCSceneLights::Load(), wrong version!")) << m_log.Text();

    const Bytes whole = EncodeSceneLights({kDaylit, kDaylit});
    EXPECT_TRUE(RefusesEveryTruncation(whole, FromDisk(m_folder, kPath, [this] {
                                           const bool bLoaded = m_lights.Load(kPath);
                                           // A failed load must leave no lights at all, even when
                                           // the cut falls in the second record and the first was
                                           // complete.
                                           EXPECT_EQ(m_lights.GetStaticLights().size(), bLoaded ? 2u : 0u);
                                           return bLoaded;
                                       })));
    EXPECT_TRUE(m_log.Contains("CHCSceneLights::Load(), read file failed!"));
    EXPECT_TRUE(m_log.Contains("CHCSceneLights::Load(), read file part 2 failed!"));

    Bytes huge = whole;
    // The count follows the 4-byte version. At 112 bytes a light, this one claims vastly more than
    // the two records present, and must be refused.
    SetU32At(huge, 4, 0xFFFFFFFF);
    m_folder.Write(kPath, huge);
    EXPECT_FALSE(m_lights.Load(kPath));

    EXPECT_FALSE(m_lights.Load("Maps\\elsewhere\\scenelights.dat"));
    EXPECT_TRUE(m_log.Contains("CHCSceneLights::Load(), failed to open file Maps\\elsewhere\\scenelights.dat!"));
}

TEST_F(SceneLightsTest, ForgetsEverythingOnRelease)
{
    ASSERT_TRUE(Load({kDaylit}));
    m_lights.Update(30, 1, {0, 5, 0});
    m_lights.Release();
    EXPECT_TRUE(m_lights.GetStaticLights().empty());
    EXPECT_TRUE(m_lights.GetWindow().IsEmpty());
    EXPECT_FALSE(Nearest({1, 1, 1}));
    // Releasing twice must be harmless.
    m_lights.Release();
}

TEST(SceneLights, RefusesAGridWithoutCells)
{
    CHCSceneLights lights;
    EXPECT_FALSE(lights.Init(nullptr, 0, 10, nullptr));
    EXPECT_FALSE(lights.Init(nullptr, 12, 0, nullptr));
    // After a refused Init, updating and looking up must still be possible and simply find
    // nothing.
    lights.Update(30, 1, {0, 0, 0});
    CHCSceneLight light;
    EXPECT_FALSE(lights.GetNearestLight({0, 0, 0}, light));
}

class SkinModelLightTest : public FileLayerTest {
protected:
    EngineRig m_rig;
    // Built from the rig, so it has to be declared after it.
    SceneHostRig m_host{m_rig};
};

TEST_F(SkinModelLightTest, LightsAModelWithTheSunAndTheNearestStageLight)
{
    m_rig.Device().SetAmbient(0xFF336699);
    V3DLIGHTPARAM sun = m_rig.light->GetLightParam();
    sun.direction = {0, -1, 0};
    sun.diffuse = {0.5f, 0.6f, 0.7f, 1};
    // The parameters were changed in a copy and take effect only once they are set back.
    m_rig.light->SetLightParam(sun);

    CHCSceneLights lights;
    lights.Init(&m_rig.Device(), kCellSize, kDimension, nullptr);
    m_folder.Write(kPath, EncodeSceneLights({kDaylit}));
    ASSERT_TRUE(lights.Load(kPath));
    lights.Update(30, 1, {0, 5, 0});

    V3DSkinModel model;
    model.SetPos({1, 1, 1});
    // The model's position is the point looked up. With a day factor of 1, the stage light's
    // colours arrive unscaled.
    UpdateSkinModelLight(model, m_host, &lights);
    V3DSkinModel::LIGHTINFO info = model.GetLightInfo();
    EXPECT_THAT(info.colAmbient, IsNear(V3DCOLORVALUE(0xFF336699)));
    EXPECT_THAT(info.vLightDir, IsNear({0, -1, 0}));
    EXPECT_THAT(info.colDirDiff, IsNear(V3DCOLORVALUE{0.5f, 0.6f, 0.7f, 1}));
    ASSERT_TRUE(info.bPtLight);
    EXPECT_THAT(info.vPtLightPos, IsNear({2, 1, 2}));
    EXPECT_EQ(info.fPtRange, 10);
    EXPECT_THAT(info.vPtAtten, IsNear({0, 0.4f, 0}));
    EXPECT_THAT(info.colPtAmb, IsNear(V3DCOLORVALUE{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_THAT(info.colPtDiff, IsNear(V3DCOLORVALUE{1, 0.5f, 0.25f, 1}));

    // Outside the window, which ends at 60, so the update has to clear the point light left from
    // before.
    model.SetPos({100, 1, 1});
    UpdateSkinModelLight(model, m_host, &lights);
    EXPECT_FALSE(model.GetLightInfo().bPtLight);

    // The copy still holds the first update's point light. Giving it back to the model provides
    // something for the call without scene lights to leave alone.
    info.bPtLight = true;
    model.SetLightInfo(info);
    UpdateSkinModelLight(model, m_host, nullptr);
    EXPECT_TRUE(model.GetLightInfo().bPtLight) << "without scene lights the point light stays";
}

} // namespace
