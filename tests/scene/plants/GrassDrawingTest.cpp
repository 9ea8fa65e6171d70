#include "formats/scene/plants/GrassBlade.h"
#include "support/foundation/FileLayerTest.h"
#include "support/platform/Picture.h"
#include "support/scene/plants/GrassRig.h"

namespace {

constexpr V3DVECTOR3 kSideView(0, 10, -25);
/// The terrain's light maps lose a little on the way to their texture.
constexpr int kLightMapTolerance = 10;

/// The grass of one rig, on the wave shader or on the fixed pipeline.
class GrassDrawing : public FileLayerTest, public testing::WithParamInterface<bool> {
protected:
    GrassDrawing() { m_rig.Look(kSideView, g_vOrigin); }

    CHLGrassBitsMap& Plant(float visibleDist, const std::function<bool(int, int)>& grows, int cells = 32,
                           const char* szModel = GrassRig::kBlade)
    {
        CHLGrassTypeParams params;
        params.fVisibleDist = visibleDist;
        CHLGrassType* pType = m_rig.AddType(params, szModel);
        CHLGrassBitsMap* pMap = pType ? m_rig.AddMap(*pType, cells, cells, 1, grows) : nullptr;
        if (!pMap)
            throw std::runtime_error("no grass");
        m_rig.Tick();
        return *pMap;
    }

    /// The pixel row of a point.
    float RowOf(const V3DVECTOR3& point) const
    {
        V3DVECTOR3 pixel;
        m_rig.viewport.Transform(point, pixel);
        return pixel.y;
    }

    GrassRig m_rig{m_folder, GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Paths, GrassDrawing, testing::Bool(),
                         [](const auto& info) { return info.param ? "Shader" : "Fixed"; });

TEST_P(GrassDrawing, ChoosesItsPath)
{
    EXPECT_EQ(m_rig.land.GetVertexShader() != nullptr, GetParam()) << GrassRig::Log();
}

TEST_P(GrassDrawing, ShowsBladesWhereTheirBitsAreSet)
{
    // Grass on the left half of the map only: x below 0.
    Plant(500, [](int column, int) { return column < 16; });
    const image::Picture picture = m_rig.Show();
    SavePng(picture, std::string("grass_half_") + (GetParam() ? "shader" : "fixed"));

    const gpu::Rect bounds = BoundsOfPixels(picture, IsColor(GrassRig::kBladeColor));
    ASSERT_GT(CountPixels(picture, IsColor(GrassRig::kBladeColor)), 500);
    V3DVECTOR3 middle;
    m_rig.viewport.Transform(V3DVECTOR3(0.8f, 0, 0), middle);
    EXPECT_LT(bounds.right, middle.x + 2) << "grass right of the middle";
    EXPECT_LT(bounds.left, GrassRig::kSide / 8);
    EXPECT_GT(m_rig.land.GetFaceCount(), 0);
}

TEST_P(GrassDrawing, FadesOutTowardsTheVisibleDistance)
{
    // At 40 the fade's alpha passes the reference 84 where the distance is 0.82 x 40, at z = 7.8 in front of the
    // camera. Without a fade the grass reaches the far edge of the map at z = 16.
    const auto topOfGrass = [&](float visibleDist) {
        Plant(visibleDist, [](int, int) { return true; });
        const gpu::Rect bounds = BoundsOfPixels(m_rig.Show(), IsColor(GrassRig::kBladeColor));
        m_rig.land.Release();
        m_rig.land.Init(&m_rig.Device(), nullptr, nullptr);
        return bounds.top;
    };
    const int faded = topOfGrass(40);
    EXPECT_GT(faded, RowOf({0, 1.25f, 8.8f}));
    EXPECT_LT(faded, RowOf({0, 0, 6}));
    EXPECT_LT(topOfGrass(500), RowOf({0, 0, 14}));
}

TEST_P(GrassDrawing, SplitsABlockThatOverfillsTheStream)
{
    // 256 blades of 80 vertices are 20480 vertices, more than one batch holds.
    m_rig.WriteModel("grasses\\fine.mox", GrassBladeFrame(1, 1, 39, "green.dds"));
    Plant(
        500, [](int, int) { return true; }, 16, "grasses\\fine.mox");
    V3DDevice::FrameCounts counts;
    m_rig.Frame([&] {
        m_rig.land.Render(&m_rig.viewport, false);
        counts = m_rig.Device().GetFrameCounts();
    });
    EXPECT_EQ(m_rig.land.GetFaceCount(), 256 * 78);
    EXPECT_EQ(counts.iPrimitives, 256 * 78);
    EXPECT_EQ(counts.iDraws, 2);
}

TEST_P(GrassDrawing, DrawsOnlyTheFlaggedPassItIsAskedFor)
{
    Plant(500, [](int, int) { return true; });
    const image::Picture flagged = m_rig.Frame([&] { m_rig.land.Render(&m_rig.viewport, true); });
    EXPECT_EQ(CountPixels(flagged, IsColor(GrassRig::kBladeColor)), 0);
    EXPECT_EQ(m_rig.land.GetFaceCount(), 0);
}

TEST_P(GrassDrawing, ShowsTheSameGrassThroughWaterThatLiesBelowIt)
{
    Plant(500, [](int, int) { return true; });
    V3DDevice& device = m_rig.Device();
    device.SetFogTableEnable(true);
    const image::Picture above = m_rig.Show();
    const image::Picture refracted = m_rig.Frame([&] { m_rig.land.RenderForRefract(&m_rig.viewport, -5); });
    EXPECT_GT(CountPixels(refracted, IsColor(GrassRig::kBladeColor)), 500);
    EXPECT_LT(CountDifferences(above, refracted), GrassRig::kSide * GrassRig::kSide / 100);
    EXPECT_FALSE(m_rig.land.IsRefractPass());
    EXPECT_TRUE(device.GetFogTableEnable());
}

TEST_P(GrassDrawing, KeepsToTheClipPlaneInWorldSpace)
{
    Plant(500, [](int column, int row) { return column == 16 && row == 16; });
    m_rig.Look({0, 0.5f, -3}, {0, 0.5f, 0});
    const auto top = [&] { return BoundsOfPixels(m_rig.Show(), IsColor(GrassRig::kBladeColor)).top; };
    const int whole = top();

    // Only what lies below y = 0.3 stays.
    V3DDevice& device = m_rig.Device();
    const V3DVECTOR4 plane(0, -1, 0, 0.3f);
    device.SetDeviceRenderState(gpu::RenderState::ClipPlaneEnable, 1);
    device.SetClipPlane(plane);
    const int clipped = top();
    device.SetDeviceRenderState(gpu::RenderState::ClipPlaneEnable, 0);

    EXPECT_GT(clipped, whole + 10);
    EXPECT_NEAR(clipped, RowOf({0, 0.3f, 0}), 6);
    EXPECT_EQ(device.GetClipPlane(), plane);
}

TEST_P(GrassDrawing, StandsOnTheTerrainUnderItsLight)
{
    // Light maps by day and by night that leave the blade's green whole and halve it.
    TerrainDesc desc;
    desc.height = [](float, float) { return 3.0f; };
    desc.aLightMaps = {[](float, float) { return V3DCOLOR{0xFF808080}; },
                       [](float, float) { return V3DCOLOR{0xFF404040}; }};
    const std::unique_ptr<V3DTerrain2> pTerrain = m_rig.PlantOnTerrain(desc);
    ASSERT_NE(pTerrain, nullptr) << GrassRig::Log();
    m_rig.Look(kSideView + V3DVECTOR3(0, 3, 0), {0, 3, 0});
    const CHLGrassBitsMap& map = Plant(
        500, [](int, int) { return true; }, 16);

    const std::span<const GrassVertex> verts = map.GetBlock(0, 0)->GetVerts();
    ASSERT_FALSE(verts.empty());
    EXPECT_FLOAT_EQ(std::ranges::min(verts, {}, [](const GrassVertex& v) { return v.pos.y; }).pos.y, 3 - 0.02f);

    for (const auto& [factor, green] : {std::pair{0.0f, 255}, {1.0f, 128}}) {
        m_rig.land.SetLightFactor(factor);
        const image::Picture picture = m_rig.Show();
        EXPECT_GT(CountPixels(picture, IsColor(0, green, 0, {}, kLightMapTolerance)), 300) << factor;
        EXPECT_EQ(CountPixels(picture, IsColor(0, 383 - green, 0, {}, kLightMapTolerance)), 0) << factor;
    }
}

TEST_P(GrassDrawing, TakesALoneLightMapByDayAndByNight)
{
    TerrainDesc desc;
    desc.iBlocksPerSubTerrain = 0;
    desc.aLightMaps = {[](float, float) { return V3DCOLOR{0xFF404040}; }, {}};
    const std::unique_ptr<V3DTerrain2> pTerrain = m_rig.PlantOnTerrain(desc);
    ASSERT_NE(pTerrain, nullptr) << GrassRig::Log();
    Plant(
        500, [](int, int) { return true; }, 16);
    for (const float factor : {0.0f, 1.0f}) {
        m_rig.land.SetLightFactor(factor);
        EXPECT_GT(CountPixels(m_rig.Show(), IsColor(0, 128, 0, {}, kLightMapTolerance)), 300) << factor;
    }
}

/// The same field in the same wind, drawn on both paths.
class GrassPaths : public testing::Test {
protected:
    static image::Picture Windy(bool shaders, int ticks)
    {
        // The file layer keeps its log in the program folder, so that comes first.
        TempProgramFolder folder;
        VFInit();
        image::Picture picture;
        {
            GrassRig rig(folder, shaders);
            rig.Look(kSideView, g_vOrigin);
            CHLGrassTypeParams params;
            params.fVisibleDist = 500;
            params.fSwayScale = 3;
            CHLGrassType& type = *rig.AddType(params);
            rig.AddMap(type, 32, 32, 1, [](int, int) { return true; });
            for (int tick = 0; tick < ticks; ++tick)
                rig.Tick(40);
            picture = rig.Show();
        }
        VFFinalize();
        return picture;
    }
};

TEST_F(GrassPaths, BothMoveTheBladesAlike)
{
    const image::Picture still = Windy(true, 1);
    const image::Picture shader = Windy(true, 60);
    const image::Picture fixed = Windy(false, 60);
    SavePng(shader, "grass_wind_shader");
    SavePng(fixed, "grass_wind_fixed");
    const int size = GrassRig::kSide * GrassRig::kSide;
    EXPECT_GT(CountDifferences(still, shader), size / 50) << "the wind did not move the grass";
    EXPECT_LT(CountDifferences(shader, fixed), size / 100);
}

} // namespace
