#include "formats/scene/plants/GrassBlade.h"
#include "support/foundation/FileLayerTest.h"
#include "support/platform/Picture.h"
#include "support/scene/plants/GrassRig.h"

namespace {

constexpr V3DVECTOR3 kSideView(0, 10, -25);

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

/// The same field in the same wind, drawn on both paths.
class GrassPaths : public testing::Test {
protected:
    static image::Picture Windy(bool shaders, int ticks)
    {
        VFInit();
        image::Picture picture;
        {
            TempProgramFolder folder;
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
