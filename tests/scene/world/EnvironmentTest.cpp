/*
 * Checks how a scene's box areas drive the fog, clear colour, ambient colour, sun and sky as the
 * time of day and the camera change, and how a single area record is read from bytes. The fixture
 * keeps a description of the scene; Load writes it to the test's folder and builds a new world
 * from it. A test then places the camera, ticks the world at a time between 0 (set A) and 1 (set
 * B), and reads the outcome from the device, the light or the sky. The camera and the time must be
 * set before the tick, since the tick applies them. The last test needs no world and feeds a
 * hand-built record straight to the area.
 */
#include "engine/light/V3DLight.h"
#include "formats/engine/BmpWriter.h"
#include "formats/scene/world/SceneWriter.h"
#include "formats/terrain/WaterWriter.h"
#include "legacy/sky/V3DSkySphere.h"
#include "scene/world/CHCBoxArea.h"
#include "scene/world/CHCScene.h"
#include "scene/world/CHCWorld.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/scene/world/SceneHostRig.h"
#include "support/scene/world/SmallWorld.h"
#include "support/terrain/TerrainRig.h"
#include "terrain/water/V3DTerrainWater.h"

#include <optional>

namespace {

using Names = std::array<std::string, 3>;
const Names kClearSky = {"clear\\roof.bmp", "clear\\01.bmp", "clear\\02.bmp"};
const Names kNightSky = {"night\\roof.bmp", "night\\01.bmp", "night\\02.bmp"};

/// Day and night, with round numbers: set A's fog runs from 100 to 200 in grey, set B's from 20 to 60 in blue.
BoxAreaDesc DayAndNight()
{
    BoxAreaDesc desc;
    desc.vExtents = {500, 500, 500};
    desc.aFog = {{{100, 200, 0.2f, 0xFF808080}, {20, 60, 0.6f, 0xFF0000FF}}};
    // Start, end and colour stay 0 here because the pond test expects values of its own for them;
    // the densities do count, and halfway between 0.4 and 0.8 gives its 0.6.
    desc.aUnderWaterFog = {{{0, 0, 0.4f, 0}, {0, 0, 0.8f, 0}}};
    desc.vSunDir = {0, -1, 0};
    desc.aAmbient = {0xFF404040, 0xFF000000};
    desc.aSunColor = {0xFFFFFFFF, 0xFFFF0000};
    desc.aSunIntensity = {1, 0.5f};
    // With the same sky in both sets no fade starts, so fog and light follow the time within one
    // tick. The sky test gives set B another sky.
    desc.aSky = {kClearSky, kClearSky};
    return desc;
}

class Environment : public FileLayerTest {
protected:
    Environment() : m_rig(m_folder), m_host(m_rig)
    {
        // All six textures hold the same picture: the tests tell the skies apart by file name,
        // never by pixels.
        for (const Names* pNames : {&kClearSky, &kNightSky}) {
            for (const std::string& name : *pNames)
                m_folder.Write("Textures\\Sky\\" + name, EncodeBmp(image::Picture(4, 4, 0xFF204080)));
        }
    }

    /// The areas, by id, each named by the one block.
    bool Load(const std::vector<std::pair<std::uint32_t, BoxAreaDesc>>& areas, std::uint32_t uVersion = 15)
    {
        m_files.scene.uVersion = m_files.scene.uCompanionVersion = uVersion;
        // A test may call Load several times, so objects and blocks start afresh, and a pond has
        // to be added again after this.
        m_files.scene.aObjects.clear();
        m_files.scene.aBlocks = {{}};
        if (m_bPond)
            AddPond();
        for (const auto& [id, desc] : areas) {
            // The size before the push is the index the record is about to take, so the listing
            // has to come first. With a pond as object 0, the first area is listed as object 1.
            m_files.scene.aBlocks[0].List(SceneList::BoxAreas).push_back({id, m_files.scene.aObjects.size()});
            m_files.scene.aObjects.push_back(EncodeBoxArea(desc, uVersion));
        }
        m_files.Write(m_folder);
        // This destroys the world of an earlier Load before the new one is built, so pointers into
        // the old world end here.
        m_pWorld.emplace(m_host);
        return m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath);
    }

    /// A pond 5 deep and 100 wide at the origin.
    void AddPond()
    {
        m_files.scene.aSubTerrains = {
            {"tiny_water.dat",
             2,
             false,
             {EncodeWaterArea({.fHeight = 5, .iWidth = 1, .fCellSize = 100, .aCells = {1}})}}};
        // Load calls this while the object table is still empty, so the pointer becomes object 0.
        m_files.scene.aBlocks[0].List(SceneList::WaterAreas) = {{2, m_files.scene.aObjects.size()}};
        m_files.scene.aObjects.push_back(EncodeSubTerrainPointer(0, 0));
    }

    void TickAt(float fDayNight)
    {
        m_pWorld->SetDayNight(fDayNight);
        m_pWorld->Tick(30);
    }

    V3DDevice& Device() { return m_rig.Device(); }
    const V3DLIGHTPARAM& Sun() const { return m_rig.light->GetLightParam(); }

    TerrainRig m_rig;
    SceneHostRig m_host;
    SmallWorld m_files;
    // Empty until Load. Declared after the rig and the host, so that it is destroyed before them.
    std::optional<CHCWorld> m_pWorld;
    // Read by Load, so a test sets it beforehand.
    bool m_bPond = false;
};

TEST_F(Environment, TheTimeOfDayBlendsFogSunAndAmbient)
{
    ASSERT_TRUE(Load({{1, DayAndNight()}})) << m_log.Text();
    m_rig.camera.SetPos({0, 10, 0});
    // At 0.25, for example, the fog should run from 80 to 165 with density 0.3.
    for (const float f : {0.0f, 0.25f, 1.0f}) {
        TickAt(f);
        EXPECT_FLOAT_EQ(Device().GetFogStart(), 100 - 80 * f) << f;
        EXPECT_FLOAT_EQ(Device().GetFogEnd(), 200 - 140 * f) << f;
        EXPECT_FLOAT_EQ(Device().GetFogDensity(), 0.2f + 0.4f * f) << f;
        // The packed colour moves in steps of 1/255, about 0.0039, hence the tolerance. Red falls
        // from 128 to 0 while blue goes from 128 to 255; at 0.25 they are near 96 and 160.
        const V3DCOLORVALUE fog(Device().GetFogColor());
        EXPECT_NEAR(fog.r, (1 - f) * 128 / 255.0f, 0.003f) << f;
        EXPECT_NEAR(fog.b, (1 - f) * 128 / 255.0f + f, 0.003f) << f;
        EXPECT_EQ(m_rig.viewport.GetClearColor(), Device().GetFogColor());

        EXPECT_NEAR(V3DCOLORVALUE(Device().GetAmbientColor()).g, (1 - f) * 64 / 255.0f, 0.003f) << f;
        // The sun of set B is red at half its strength.
        EXPECT_THAT(Sun().diffuse, IsNear(V3DCOLORVALUE(1 - 0.5f * f, 1 - f, 1 - f, 1), 0.001f)) << f;
        EXPECT_THAT(Sun().specular, IsNear(Sun().diffuse));
    }
    EXPECT_THAT(Sun().direction, IsNear(V3DVECTOR3(0, -1, 0)));
}

TEST_F(Environment, TheSkyFadesToSetBFromHalfAndTheRestWaitsForIt)
{
    BoxAreaDesc desc = DayAndNight();
    desc.aSky = {kClearSky, kNightSky};
    ASSERT_TRUE(Load({{1, desc}}));
    V3DSkySphere& sky = *m_pWorld->GetSky();
    m_rig.camera.SetPos({0, 10, 0});

    TickAt(0.49f);
    EXPECT_EQ(sky.GetFadeTimeLeft(), 0);
    TickAt(0.5f);
    EXPECT_NE(sky.GetFadeTimeLeft(), 0) << "towards set B";
    // The tick that starts the fade still applies its own time: 100 - 80 * 0.5 = 60.
    EXPECT_FLOAT_EQ(Device().GetFogStart(), 60);
    TickAt(1);
    // Without the hold, time 1 would bring the start to 20 at once.
    EXPECT_FLOAT_EQ(Device().GetFogStart(), 60) << "the fade holds the fog";
    EXPECT_THAT(Sun().diffuse, IsNear(V3DCOLORVALUE(0.75f, 0.5f, 0.5f, 1), 0.001f)) << "and the sun";
    // A fade that never ends fails here rather than holding the test for ever.
    constexpr int kMostTicks = 100000;
    for (int tick = 0; tick < kMostTicks && sky.GetFadeTimeLeft() != 0; ++tick)
        TickAt(1);
    ASSERT_EQ(sky.GetFadeTimeLeft(), 0) << "the fade ends";
    EXPECT_FALSE(sky.CanTransSky(kNightSky[0].c_str(), kNightSky[1].c_str(), kNightSky[2].c_str()));
    // No tick follows the loop, so the very tick that ends the fade must also bring the fog up to
    // date: 100 - 80 = 20.
    EXPECT_FLOAT_EQ(Device().GetFogStart(), 20);
}

TEST_F(Environment, TheLaterAreaInTableOrderWinsAndADefaultOnlyWhereNoneElseIs)
{
    BoxAreaDesc wide = DayAndNight();
    BoxAreaDesc near = DayAndNight();
    // The extents reach out from the centre to each side, so this box covers x from -50 to 50,
    // inside the wide one. The fog starts 11, 22 and 33 tell which area is in force.
    near.vExtents = {50, 50, 50};
    near.aFog[0].fStart = 11;
    BoxAreaDesc fallback = DayAndNight();
    fallback.bDefault = true;
    fallback.vExtents = {5000, 5000, 5000};
    fallback.aFog[0].fStart = 33;
    wide.aFog[0].fStart = 22;
    // In table order the ids come 3, 5, 8.
    ASSERT_TRUE(Load({{8, fallback}, {5, near}, {3, wide}}));
    const CHCScene& scene = *m_pWorld->GetScene();

    // All three boxes hold this point. The default comes last in the table, so it would win by
    // order alone; id 5 shows that it gives way.
    m_rig.camera.SetPos({0, 10, 0});
    TickAt(0);
    EXPECT_EQ(scene.GetEnvironment().GetAreaID(), 5u);
    EXPECT_FLOAT_EQ(Device().GetFogStart(), 11);
    // 300 is past the near box but within the 500 of the wide one.
    m_rig.camera.SetPos({300, 10, 0});
    TickAt(0);
    EXPECT_EQ(scene.GetEnvironment().GetAreaID(), 3u);
    // Past 500, the default alone is left.
    m_rig.camera.SetPos({3000, 10, 0});
    TickAt(0);
    EXPECT_EQ(scene.GetEnvironment().GetAreaID(), 8u);
    EXPECT_FLOAT_EQ(Device().GetFogStart(), 33);

    m_rig.camera.SetPos({9000, 10, 0});
    // The time changes as well: had the fallback still been blended, the fog would start at its
    // set B's 20 and not at 33.
    TickAt(1);
    EXPECT_EQ(scene.GetEnvironment().GetAreaID(), 8u) << "outside every area nothing changes";
    EXPECT_FLOAT_EQ(Device().GetFogStart(), 33);
}

TEST_F(Environment, UnderWaterTheDeviceFogsLikeWater)
{
    m_bPond = true;
    ASSERT_TRUE(Load({{1, DayAndNight()}}));
    // Height 1 is below the pond's surface at 5, and x and z lie within its one cell.
    m_rig.camera.SetPos({0, 1, 0});
    TickAt(0.5f);
    EXPECT_TRUE(m_pWorld->GetScene()->IsUnderWater()) << m_log.Text();
    // From version 6 on the fog under water is fixed: from 1 to 50 by day and to 40 by night.
    EXPECT_FLOAT_EQ(Device().GetFogStart(), 1);
    // Halfway between 50 and 40.
    EXPECT_FLOAT_EQ(Device().GetFogEnd(), 45);
    EXPECT_FLOAT_EQ(Device().GetFogDensity(), 0.6f);
    // The area's own colours for under water are 0, so this colour does not come from the record.
    EXPECT_EQ(Device().GetFogColor(), 0xFF183E36u);
    EXPECT_EQ(m_rig.viewport.GetClearColor(), 0xFF183E36u);

    m_rig.camera.SetPos({0, 10, 0});
    TickAt(0.5f);
    EXPECT_FALSE(m_pWorld->GetScene()->IsUnderWater());
    // Above the surface the area's fog is back at once, halfway from 100 to 20.
    EXPECT_FLOAT_EQ(Device().GetFogStart(), 60);
}

TEST_F(Environment, FromVersionSixAFogEndBeforeItsStartIsRaised)
{
    BoxAreaDesc desc = DayAndNight();
    desc.aFog[0] = {80, 30, 0.5f, 0};
    // From version 6 the end becomes the start plus one, 80 + 1 = 81; version 5 keeps the 30 as
    // written.
    for (const auto& [uVersion, fEnd] : {std::pair(5u, 30.0f), std::pair(6u, 81.0f), std::pair(15u, 81.0f)}) {
        ASSERT_TRUE(Load({{1, desc}}, uVersion)) << uVersion;
        // The cast is unchecked: it relies on id 1 being the box area, and the null check catches
        // just a missing object.
        const auto* pArea = static_cast<const CHCBoxArea*>(m_pWorld->GetScene()->GetSceneObject(1));
        ASSERT_NE(pArea, nullptr);
        EXPECT_FLOAT_EQ(pArea->GetFog()[0].fEnd, fEnd) << uVersion;
        // In version 5 set B repeats set A's 30, and the 60 of the description is lost.
        EXPECT_EQ(pArea->GetFog()[1].fEnd, uVersion < 6 ? 30.0f : 60.0f) << "older areas have one set";
    }
}

} // namespace

namespace {

TEST(BoxArea, ReadsTheCurrentRecordAsLaidOut)
{
    // A box turned a quarter about y, and every value apart from its neighbours.
    ByteBuilder bytes;
    bytes.U32(1).U32(4).Floats({10, 2, -3}).Floats({5, 6, 7}).Floats({0, 0, 1}).Floats({0, 1, 0}).Floats({-1, 0, 0});
    bytes.Floats({20, 300, 0.25f}).U32(0xFF102030);
    // The 9s and the colour are there to be ignored; the 0.5 is the density of set A under water.
    bytes.Floats({9, 9, 0.5f}).U32(0x01010101);
    bytes.Floats({40, 500, 0.75f}).U32(0xFF405060);
    // After the sun's direction come ambient and sun colour of set A, then the same two of set B.
    bytes.Floats({0, -1, 0}).U32(0xFF000011).U32(0xFF808080).U32(0xFF000022).U32(0xFF404040);
    bytes.Floats({1, 2}).U32(0).U32(1500).Zeros(24).Floats({0.5f, 2.0f}).Zeros(16);
    bytes.Floats({9, 9, 0.125f}).U32(0x02020202);
    for (const char* szName : {"capA", "frontA", "backA", "capB", "frontB", "backB", "seventh"})
        bytes.String(szName);
    MemoryFile file(bytes.Build());
    CHCBoxArea area;
    ASSERT_TRUE(area.Load(file, 15, 100, -50, {1, 0, 0}));

    EXPECT_TRUE(area.IsDefault());
    EXPECT_EQ(area.GetFlags(), 4u);
    const V3DOBB& box = area.GetBox();
    // The two offsets given to Load move x and z and leave y alone: 10 + 100 = 110 and -3 - 50 =
    // -53.
    EXPECT_EQ(box.Center, V3DVECTOR3(110, 2, -53));
    EXPECT_EQ(box.Extents, V3DVECTOR3(5, 6, 7));
    EXPECT_EQ(box.XAxis, V3DVECTOR3(0, 0, 1));
    EXPECT_EQ(box.YAxis, V3DVECTOR3(0, 1, 0));
    EXPECT_EQ(box.ZAxis, V3DVECTOR3(-1, 0, 0));
    const auto fog = [](const CHCBoxArea::Fog& f) { return std::tuple(f.fStart, f.fEnd, f.fDensity, f.color); };
    EXPECT_EQ(fog(area.GetFog()[0]), std::tuple(20.0f, 300.0f, 0.25f, 0xFF102030u));
    EXPECT_EQ(fog(area.GetFog()[1]), std::tuple(40.0f, 500.0f, 0.75f, 0xFF405060u));
    // Under water only the densities are the record's.
    EXPECT_EQ(area.GetUnderWaterFog()[0].fDensity, 0.5f);
    EXPECT_EQ(area.GetUnderWaterFog()[1].fDensity, 0.125f);
    EXPECT_EQ(area.GetSunDir(), V3DVECTOR3(0, -1, 0));
    EXPECT_EQ(area.GetAmbient(), (CHCBoxArea::Pair<V3DCOLOR>{0xFF000011, 0xFF000022}));
    // Colour and intensity are stored apart in the record and come back multiplied.
    EXPECT_EQ(area.GetSunLight()[0], V3DCOLORVALUE(0xFF808080) * 0.5f);
    EXPECT_EQ(area.GetSunLight()[1], V3DCOLORVALUE(0xFF404040) * 2.0f);
    EXPECT_EQ(area.GetSky()[0], (CHCBoxArea::SkyNames{"capA", "frontA", "backA"}));
    EXPECT_EQ(area.GetSky()[1], (CHCBoxArea::SkyNames{"capB", "frontB", "backB"}));
    // The zeros and the seventh name are checked nowhere above; a reader that left them unread
    // would stop short of the end.
    EXPECT_EQ(file.GetPos(), file.GetFileLength());
}

} // namespace
