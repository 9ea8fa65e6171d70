/*
 * Draws small scenes with water through a test rig and checks the resulting pixels, draw counts
 * and loaded records. The Water fixture owns the rig, the terrain and the water: Start sets up the
 * rig and the water on a device whose capabilities a test may lower, and MakePond adds the land
 * and one water area. Show then renders sky, land and water into a picture, and a test looks up
 * the colour where a world point lands, so that red, green and blue tell hill, bed and sky apart.
 * Other tests encode areas into memory files and check what Load makes of them. The last two tests
 * cover a cube map and a looping curve.
 */
#include "engine/sky/V3DSky.h"
#include "formats/engine/BmpWriter.h"
#include "formats/terrain/WaterTextures.h"
#include "formats/terrain/WaterWriter.h"
#include "legacy/sky/V3DSkySphere.h"
#include "platform/gpu/ScopedFault.h"
#include "platform/os/FileSystem.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/platform/Picture.h"
#include "support/terrain/TerrainRig.h"
#include "terrain/water/V3DCubeTexture.h"
#include "terrain/water/V3DTerrainWater.h"

namespace {

constexpr V3DVECTOR3 kSun(0, -1, 0);
// From the eye at (0, 10, -30) the ray to this point falls 10 in 35. Its mirror image rises just
// as slowly and meets the slope 2 * (z - 16) near z = 17.8, at a height of 3.7.
constexpr V3DVECTOR3 kMirrorsHill(0, 0, 5);
// Here the mirrored ray rises 10 in 16 and is at about 22 when it gets to z = 21, where the hill
// levels off at 10, so it passes over the hill into the sky.
constexpr V3DVECTOR3 kMirrorsSky(0, 0, -14);

/// Fills the picture with blue.
class BlueSky : public V3DSky {
public:
    explicit BlueSky(V3DDevice& device) { m_pDevice = &device; }

    // Leaves alpha blending on, so the land and the water drawn next cannot count on finding it
    // off. If the clear fails, the && skips the blend call.
    bool Render() override
    {
        return m_pDevice->Clear(gpu::kClearTarget, 0xFF0000FF) && m_pDevice->SetAlphaBlendEnable(true);
    }
};

class Water : public FileLayerTest {
protected:
    // The textures have to be in the folder before Start, because the rig is made from that folder
    // and the water's Init follows at once.
    Water()
    {
        for (const auto& [path, bytes] : MakeWaterTextures())
            m_folder.Write(path, bytes);
        Start();
    }

    // May be called again within a test to change the device. The water and the terrain are let go
    // first because they were made on the device of the rig that emplace destroys. The terrain is
    // not rebuilt here, so m_pTerrain stays null until the next MakePond. A failed ASSERT leaves
    // only Start; the test itself goes on.
    void Start(const std::function<void(gpu::Caps&)>& lower = {})
    {
        m_water.Release();
        m_pTerrain.reset();
        m_rig.emplace(m_folder, lower);
        m_rig->Look({0, 10, -30}, g_vOrigin);
        ASSERT_TRUE(m_water.Init(&m_rig->Device(), &m_rig->viewport, &m_rig->camera, 4000, 4000));
    }

    // The reference is taken before the pointer moves into m_water, which owns the area from then
    // on, so it must not be used once the area has been deleted or released there. A failed Load
    // is recorded as a test failure, yet the area is still added.
    V3DWaterArea& Add(const WaterAreaDesc& desc)
    {
        MemoryFile file(EncodeWaterArea(desc));
        auto pArea = std::make_unique<V3DWaterArea>();
        EXPECT_TRUE(pArea->Load(&m_water, &file));
        V3DWaterArea& area = *pArea;
        m_water.AddWaterArea(std::move(pArea));
        return area;
    }

    /// A green bed 2 deep that rises to the surface at x = 8, and a red hill behind z = 16.
    void MakePond(TerrainDesc land = {})
    {
        // The highest of three shapes wins. At x = 0, z = 0 they give -2, -4 and -32, so the bed
        // lies at -2. The slope x / 2 - 4 takes over from x = 4, and the hill breaks the surface
        // at z = 16 and levels off at 10 from z = 21.
        land.height = [](float x, float z) { return std::max({-2.0f, x / 2 - 4, std::min(2 * (z - 16), 10.0f)}); };
        land.aLayers = {{"green.dds"}, {"red.dds", [](float, float z) { return z > 16 ? 255 : 0; }}};
        m_rig->Write(land);
        m_pTerrain = m_rig->Load();
        // Each call adds one more area, so a test that wants a second pond calls Start in between.
        // The wave runs along z = -6, away from the spots whose colours the tests compare.
        Add({.fCellSize = 64, .aWaves = {{.aPoints = {{-8, 0.3f, -6}, {-2, 0.3f, -6}, {4, 0.3f, -6}}}}});
        m_water.SetRenderWaves(false);
        m_water.SetEdgeDepth(2);
        m_water.SetUnderWaterFog(kColorBlack, 10, 60);
        m_water.Update(0);
        // A true result does not prove that the water left simple mode: on a device without clip
        // planes FallsBackToSimpleWater gets past this line and still finds the water simple.
        ASSERT_TRUE(m_pTerrain && m_water.SetSimpleWater(false)) << EngineRig::Log();
    }

    image::Picture Show()
    {
        BlueSky sky(m_rig->Device());
        return Show(sky);
    }

    // The sky goes first because it fills the whole target, and the water last because it blends
    // with the land under it. The camera's position picks the water pass for each frame: below the
    // surface only the reflecting call is made.
    image::Picture Show(V3DSky& sky)
    {
        V3DViewport* pView = &m_rig->viewport;
        V3DTerrain2* pLand = m_pTerrain.get();
        return m_rig->Frame([&] {
            sky.Render();
            pLand->Render(pView);
            if (m_water.IsUnderWater(m_rig->camera.GetPos()))
                m_water.RenderReflectOnly(&kSun, pView, pLand, &sky, nullptr, nullptr, nullptr, nullptr, true);
            else
                m_water.RenderReflectAndRefract(&kSun, pView, pLand, &sky, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                true, pLand);
        });
    }

    // Draws the surface alone, without sky or land. The counts are copied while the frame is still
    // open, so whatever ends the frame cannot alter them.
    V3DDevice::FrameCounts CountSurface()
    {
        V3DDevice::FrameCounts counts;
        m_rig->Frame([&] {
            EXPECT_TRUE(m_water.Render(&kSun, &m_rig->viewport, true));
            counts = m_rig->Device().GetFrameCounts();
        });
        return counts;
    }

    // The order of these members matters. They are destroyed in reverse, so the water and then the
    // terrain go before the rig that holds their device.
    std::optional<TerrainRig> m_rig;
    std::unique_ptr<V3DTerrain2> m_pTerrain;
    V3DTerrainWater m_water;
};

// The bed is green, so the green in each expected colour is the part that shows through the
// surface. The flatter view of the hill spot reflects more (220 of 255) than the steeper view of
// the sky spot (185 of 255). At x = 7.6 the bed is only 0.2 down against an edge depth of 2, which
// leaves almost pure bed.
TEST_F(Water, MirrorsTheSkyAndAHillAndFadesAtTheShore)
{
    MakePond();
    for (const bool scroll : {true, false}) {
        m_water.SetScrollWater(scroll);
        const image::Picture picture = Show();
        SavePng(picture, "pond");
        EXPECT_THAT(m_rig->ColorAt(picture, kMirrorsHill), IsColor(220, 35, 0, {}, 25));
        EXPECT_THAT(m_rig->ColorAt(picture, kMirrorsSky), IsColor(0, 70, 185, {}, 25));
        EXPECT_THAT(m_rig->ColorAt(picture, {7.6f, 0, -8}), IsColor(0, 235, 20, {}, 25));
    }
    // Drawing the mirror picture needs a view of its own, and the scene's viewport must be the
    // active one again afterwards.
    EXPECT_EQ(m_rig->engine.GetActiveViewport(), &m_rig->viewport);
}

TEST_F(Water, MirrorsTheCapAndTheBandOfASkySphere)
{
    // The cap is blue and the band magenta, so the colour on the water tells which part of the
    // sphere the mirrored ray struck.
    m_folder.Write("Textures\\Sky\\cap.bmp", EncodeBmp(image::Picture(4, 4, 0xFF0000FF)));
    m_folder.Write("Textures\\Sky\\band.bmp", EncodeBmp(image::Picture(4, 4, 0xFFFF00FF)));
    MakePond();
    V3DSkySphere sky;
    ASSERT_TRUE(sky.Init(&m_rig->Device(), &m_rig->camera, "cap.bmp", "band.bmp", "band.bmp"));

    const V3DVECTOR3 spot(-10, 0, -10);
    // The eye is almost straight above the spot, so the mirrored ray climbs 10 for each 1 it
    // travels and meets the cap. At this steep angle half of the colour is still the green bed.
    m_rig->Look({-10, 10, -9}, spot);
    EXPECT_THAT(m_rig->ColorAt(Show(sky), spot), IsColor(0, 127, 127, {}, 25));
    // From here the ray falls only 2 in 15. Its mirror image leaves just as low, away from the
    // hill, and meets the band, while the grazing angle hides nearly all of the bed.
    m_rig->Look({-10, 2, 5}, spot);
    EXPECT_THAT(m_rig->ColorAt(Show(sky), spot), IsColor(235, 20, 235, {}, 25));
}

// Compares a calm frame, a frame with waves and a later frame, so the three must be drawn in this
// order. The sky spot at z = -14 lies clear of the waves along z = -6 and has to match exactly,
// which shows that switching waves on changes nothing else there.
TEST_F(Water, ShowsItsBedAndItsWaves)
{
    MakePond();
    ASSERT_TRUE(m_water.SetRenderRefract(true));
    m_rig->Device().SetFogEnable(true);
    const image::Picture calm = Show();
    EXPECT_THAT(m_rig->ColorAt(calm, kMirrorsSky), IsColor(0, 120, 85, {}, 35));

    m_water.SetRenderWaves(true);
    const image::Picture surf = Show();
    SavePng(surf, "pond_refracting");
    EXPECT_GT(CountDifferences(calm, surf, 30), 20);
    EXPECT_EQ(m_rig->ColorAt(surf, kMirrorsSky), m_rig->ColorAt(calm, kMirrorsSky));
    m_water.Update(1500);
    EXPECT_GT(CountDifferences(surf, Show(), 30), 10);
}

// The fog is green and linear from 0 to 4 along the view direction. The point (0, 0, 1.2) has a
// depth of about 1.54, so 0.385 of it is fog: 98 green and 157 blue left from the sky. The point
// (0, 0, 3) has a depth of about 3.09, so the hill keeps only 57 of its red.
TEST_F(Water, FromBelowShowsTheWorldAboveThroughItsFog)
{
    // The file goes before MakePond switches to full water, so that switch has to manage without
    // it although scrolling is turned on below. The ASSERT makes sure there was a file to remove.
    ASSERT_TRUE(os::RemoveFile("Shaders\\ps\\waterrefract_scroll.txt"));
    MakePond();
    m_water.SetScrollWater(true);
    m_water.SetUnderWaterFog(0xFF00FF00, 0, 4);
    m_rig->Device().SetFogEnable(true);
    m_rig->Look({0, -1, 0}, {0, 0, 1.7f});

    const image::Picture picture = Show();
    EXPECT_THAT(m_rig->ColorAt(picture, {0, 0, 1.2f}), IsColor(0, 98, 157, {}, 10)) << "the sky";
    EXPECT_THAT(m_rig->ColorAt(picture, {0, 0, 3}), IsColor(57, 198, 0, {}, 10)) << "the hill";
    // The underwater fog ends at 4, and that distance must not stay on the device after the frame.
    EXPECT_EQ(m_rig->Device().GetFogEnd(), 400);
}

// Takes the same four pictures on two devices and allows fewer than 80 differing pixels in each,
// as the two ways of processing vertices need not round alike.
TEST_F(Water, LooksTheSameWithSoftwareVertices)
{
    // The settings pile up from picture to picture: plain pond, then bed, waves and fog, then a
    // simple area on top, then the view from below. Moving a step changes what the later pictures
    // cover.
    const auto showEveryWay = [&] {
        MakePond();
        std::vector<image::Picture> pictures{Show()};
        m_water.SetRenderRefract(true);
        m_water.SetRenderWaves(true);
        m_water.SetAirFog(kColorWhite, 10, 60);
        m_rig->Device().SetFogEnable(true);
        pictures.push_back(Show());
        Add({.fHeight = 1, .bAlwaysSimple = true});
        pictures.push_back(Show());
        m_water.SetUnderWaterFog(0xFF00FF00, 0, 4);
        m_rig->Look({0, -1, 0}, {0, 0, 1.7f});
        pictures.push_back(Show());
        return pictures;
    };
    const std::vector<image::Picture> expected = showEveryWay();
    // Start replaces the rig, the water and the terrain, so the second round begins from fresh
    // settings and differs only in the capability.
    Start([](gpu::Caps& caps) { caps.hardwareVertexProcessing = false; });
    const std::vector<image::Picture> pictures = showEveryWay();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_LT(CountDifferences(pictures[i], expected[i], 12), 80) << i;
    }
}

// A simple area is drawn in the plain water colour over the pond, but the height of the mirror
// plane still comes from the pond.
TEST_F(Water, AnAlwaysSimpleAreaNeitherMirrorsNorMovesThePlane)
{
    MakePond();
    const image::Picture alone = Show();
    // This area lies right under the camera and would be the nearest one. The update of 1000 is
    // long enough for the water to choose its plane again, and the height must still be the pond's
    // 0 rather than 1.
    Add({.fHeight = 1, .bAlwaysSimple = true}).ShiftTo({0, 0, -30});
    m_water.Update(1000);
    EXPECT_EQ(m_water.GetWaterHeight(), 0);

    Add({.fHeight = 1, .bAlwaysSimple = true});
    m_water.SetWaterColor(0xFF0000FF);
    const image::Picture picture = Show();
    EXPECT_THAT(m_rig->ColorAt(alone, {0, 1, 3}), IsColor(220, 35, 0, {}, 25));
    // Seen through the simple area, the red of the hill's reflection drops from 220 to 90 and blue
    // takes its place. The sky spot lies outside that area and keeps its colour.
    EXPECT_THAT(m_rig->ColorAt(picture, {0, 1, 3}), IsColor(90, 20, 165, {}, 35));
    EXPECT_THAT(m_rig->ColorAt(picture, kMirrorsSky), IsColor(0, 70, 185, {}, 25));
}

// With both callbacks filling red the surface is fully red. With one of them it is a third (85)
// for the reflection and two thirds (170) for the refraction, so the two shares add up to 255.
TEST_F(Water, WhatTheSceneDrawsIntoThePicturesShowsOnTheSurface)
{
    // A pass within the scene that has used a target of its own comes back before it draws.
    const V3DTerrainWater::SceneCallback fillWithRed = [](V3DViewport*, void* pDevice) {
        static_cast<V3DDevice*>(pDevice)->RestoreRenderTarget();
        static_cast<V3DDevice*>(pDevice)->Clear(gpu::kClearTarget, 0xFFFF0000);
    };
    const auto surfaceColor = [&](V3DTerrainWater::SceneCallback reflected, V3DTerrainWater::SceneCallback refracted) {
        const image::Picture picture = m_rig->Frame([&] {
            m_water.RenderReflectAndRefract(&kSun, &m_rig->viewport, nullptr, nullptr, reflected, refracted,
                                            &m_rig->Device(), nullptr, nullptr, true, nullptr);
        });
        // A callback's clear has to land in the water's picture and not in the frame itself. The
        // mask sets the alpha bits, so only the colour is compared.
        EXPECT_NE(m_rig->ColorAt(picture, {0, 10, 30}) | kColorAlphaMask, 0xFFFF0000) << "above the horizon";
        return m_rig->ColorAt(picture, kMirrorsSky);
    };
    MakePond();
    ASSERT_TRUE(m_water.SetRenderRefract(true));
    EXPECT_THAT(surfaceColor(fillWithRed, fillWithRed), IsColor(255, 0, 0));
    EXPECT_THAT(surfaceColor(fillWithRed, nullptr), IsColor(85, 0, 0, {}, 25));
    EXPECT_THAT(surfaceColor(nullptr, fillWithRed), IsColor(170, 0, 0, {}, 25));
}

// Draws the same camera through two viewports. The second frame fills with green, so red left on
// its surface would mean that the pictures of the first view had been used again.
TEST_F(Water, EveryViewThatDrawsWaterMakesThePictures)
{
    // The callbacks capture nothing, so the count they share has to be static. Each frame fills a
    // reflection and a refraction, which makes 2 after the first view and 4 after the second.
    static int pictureDraws = 0;
    const V3DTerrainWater::SceneCallback fillWithRed = [](V3DViewport*, void* pDevice) {
        ++pictureDraws;
        static_cast<V3DDevice*>(pDevice)->RestoreRenderTarget();
        static_cast<V3DDevice*>(pDevice)->Clear(gpu::kClearTarget, 0xFFFF0000);
    };
    const V3DTerrainWater::SceneCallback fillWithGreen = [](V3DViewport*, void* pDevice) {
        ++pictureDraws;
        static_cast<V3DDevice*>(pDevice)->RestoreRenderTarget();
        static_cast<V3DDevice*>(pDevice)->Clear(gpu::kClearTarget, 0xFF00FF00);
    };
    const auto surfaceColor = [&](V3DViewport& view, V3DTerrainWater::SceneCallback fill) {
        const image::Picture picture = m_rig->Frame([&] {
            view.Active();
            m_water.RenderReflectAndRefract(&kSun, &view, nullptr, nullptr, fill, fill, &m_rig->Device(), nullptr,
                                            nullptr, true, nullptr);
        });
        return m_rig->ColorAt(picture, kMirrorsSky);
    };
    MakePond();
    ASSERT_TRUE(m_water.SetRenderRefract(true));
    const std::unique_ptr<V3DViewport> pScreen =
        m_rig->Device().CreateViewport(m_rig->viewport.GetParam(), true, true, EngineRig::kBackground);
    pScreen->BindCamera(&m_rig->camera);

    EXPECT_THAT(surfaceColor(m_rig->viewport, fillWithRed), IsColor(255, 0, 0));
    EXPECT_EQ(pictureDraws, 2);
    EXPECT_THAT(surfaceColor(*pScreen, fillWithGreen), IsColor(0, 255, 0));
    EXPECT_EQ(pictureDraws, 4);
}

/// Fills the picture that is being drawn with red by drawing, as the scene would, and leaves the states as they were.
void DrawRedOverThePicture(V3DViewport*, void* pDevice)
{
    using gpu::RenderState;
    // The order of the fields must match kVertexXYZRHW | kVertexDiffuse below, since the device
    // reads this struct as raw bytes with sizeof(Corner) as the stride.
    struct Corner {
        float x, y, z, rhw;
        V3DCOLOR diffuse;
    };
    gpu::Device& device = *static_cast<V3DDevice*>(pDevice)->GetD3DDevice();
    const gpu::SurfaceDesc target = device.GetRenderTarget().GetDesc();
    const auto width = static_cast<float>(target.width);
    const auto height = static_cast<float>(target.height);
    // The corners are already in screen space, and the half-pixel shift lines the edges up with
    // pixel borders: a target 256 wide is covered from -0.5 to 255.5, so no row or column at the
    // rim is missed.
    const Corner aCorners[] = {{-0.5f, -0.5f, 0, 1, 0xFFFF0000},
                               {width - 0.5f, -0.5f, 0, 1, 0xFFFF0000},
                               {-0.5f, height - 0.5f, 0, 1, 0xFFFF0000},
                               {width - 0.5f, height - 0.5f, 0, 1, 0xFFFF0000}};
    const gpu::BufferPtr pCorners = device.CreateVertexBuffer(sizeof aCorners, gpu::BufferUsage::Static);
    pCorners->Write(std::as_bytes(std::span(aCorners)));

    constexpr RenderState kStates[] = {RenderState::Lighting, RenderState::ZEnable, RenderState::FogEnable,
                                       RenderState::AlphaBlendEnable, RenderState::AlphaTestEnable};
    // Each old value is read before it is overwritten, and aKept has the order of kStates, which
    // the restoring loop relies on. Clip planes and culling are kept apart because they are a bit
    // mask and an enum rather than switches.
    std::vector<gpu::StateValue> aKept;
    for (const RenderState state : kStates) {
        aKept.push_back(device.GetRenderState(state));
        EXPECT_TRUE(device.SetRenderState(state, false));
    }
    const gpu::StateValue clipPlanes = device.GetRenderState(RenderState::ClipPlaneEnable);
    const gpu::StateValue cull = device.GetRenderState(RenderState::CullMode);
    EXPECT_TRUE(device.SetRenderState(RenderState::ClipPlaneEnable, 0u));
    EXPECT_TRUE(device.SetRenderState(RenderState::CullMode, gpu::Cull::None));
    const std::uint32_t vertexShader = device.GetVertexShader();
    const gpu::ShaderHandle pixelShader = device.GetPixelShader();
    const gpu::StateValue colorOp = device.GetStageState(0, gpu::StageState::ColorOp);
    const gpu::StateValue colorArg = device.GetStageState(0, gpu::StageState::ColorArg1);
    device.SetPixelShader(0);
    // Takes the colour straight from the vertices, so a texture still bound to stage 0 has no
    // effect on the red.
    device.SetStageState(0, gpu::StageState::ColorOp, gpu::TextureOp::SelectArg1);
    device.SetStageState(0, gpu::StageState::ColorArg1, gpu::TextureArg::Diffuse);
    device.SetVertexShader(gpu::kVertexXYZRHW | gpu::kVertexDiffuse);
    device.SetStreamSource(0, pCorners.get(), sizeof(Corner));
    EXPECT_TRUE(device.DrawPrimitive(gpu::Primitive::TriangleStrip, 0, 2));

    for (std::size_t i = 0; i < std::size(kStates); ++i)
        device.SetRenderState(kStates[i], aKept[i]);
    device.SetRenderState(RenderState::ClipPlaneEnable, clipPlanes);
    device.SetRenderState(RenderState::CullMode, cull);
    device.SetStageState(0, gpu::StageState::ColorOp, colorOp);
    device.SetStageState(0, gpu::StageState::ColorArg1, colorArg);
    device.SetVertexShader(vertexShader);
    device.SetPixelShader(pixelShader);
    // The buffer goes away with pCorners at the end of this function, so stream 0 is emptied
    // rather than left pointing at it.
    device.SetStreamSource(0, nullptr, 0);
}

// Fills the pictures once by clearing and once by drawing. The two frames must match in every
// pixel, while the picture itself shows how far the drawing reached.
TEST_F(Water, ThePicturesDrawOnlyWhatTheSurfacesCanShowAndTheSurfacesCannotTell)
{
    // A clear reaches every texel of a picture; drawing reaches only what the surfaces can show.
    const V3DTerrainWater::SceneCallback clearRed = [](V3DViewport*, void* pDevice) {
        static_cast<V3DDevice*>(pDevice)->Clear(gpu::kClearTarget, 0xFFFF0000);
    };
    // Holds the target of the latest drawRed call, so that its texels can be read after the frame
    // has ended.
    static std::optional<gpu::Surface> s_picture;
    const V3DTerrainWater::SceneCallback drawRed = [](V3DViewport* pViewport, void* pDevice) {
        s_picture = static_cast<V3DDevice*>(pDevice)->GetD3DDevice()->GetRenderTarget();
        DrawRedOverThePicture(pViewport, pDevice);
    };
    const auto frame = [&](V3DTerrainWater::SceneCallback fill) {
        return m_rig->Frame([&] {
            m_water.RenderReflectAndRefract(&kSun, &m_rig->viewport, nullptr, nullptr, fill, fill, &m_rig->Device(),
                                            nullptr, nullptr, true, nullptr);
        });
    };
    MakePond();
    const V3DVECTOR3 vPond = m_water.GetNearestArea(g_vOrigin, true)->GetAABB().Center;

    // From z = -90 the pond fills only part of the view, so part of the picture must stay undrawn.
    // From straight above its centre the pond surrounds the eye, and the whole picture has to be
    // drawn.
    const struct {
        V3DVECTOR3 vEye;
        bool bWhole; ///< the pond reaches behind the mirrored eye
    } cases[] = {{{0, 10, -90}, false}, {{vPond.x, 10, vPond.z}, true}};
    for (const auto& [vEye, bWhole] : cases) {
        m_rig->Look(vEye, {vPond.x, 0, vPond.z + 30});
        const image::Picture cleared = frame(clearRed);
        const image::Picture drawn = frame(drawRed);
        EXPECT_EQ(CountDifferences(cleared, drawn, 0), 0) << vEye.z;
        EXPECT_GT(CountPixels(cleared, IsColor(255, 0, 0, {}, 60)), 0) << "the surface shows the pictures";

        ASSERT_TRUE(s_picture);
        const image::Picture picture = ReadPicture(*s_picture);
        const int red = CountPixels(picture, IsColor(255, 0, 0));
        EXPECT_GT(red, 0);
        // The picture has to lose the red of the cleared frame before it is drawn again; if it
        // were kept, the first case would count as whole too.
        EXPECT_EQ(red == picture.width * picture.height, bWhole) << vEye.z;
    }
    // Lets go of the surface while the rig and its device still exist, since a static would
    // outlive them.
    s_picture.reset();
}

// Reaches simple water in two ways: a device without clip planes, and a texture that cannot be
// created. In the first, the spot that would mirror the red hill shows mostly the water colour.
TEST_F(Water, FallsBackToSimpleWater)
{
    Start([](gpu::Caps& caps) { caps.maxUserClipPlanes = 0; });
    MakePond();
    EXPECT_TRUE(m_water.IsSimpleWater());
    m_water.SetWaterColor(0xFF0000FF);
    EXPECT_THAT(m_rig->ColorAt(Show(), kMirrorsHill), IsColor(10, 100, 165, {}, 30));

    Start();
    MakePond();
    // Comes after MakePond, so the pond gets its textures and only those asked for by
    // SetRenderRefract fail.
    const gpu::ScopedFault fault(gpu::Operation::CreateTexture);
    EXPECT_FALSE(m_water.SetRenderRefract(true));
    EXPECT_TRUE(m_water.IsSimpleWater());
}

TEST_F(Water, TheShorePassHoldsLargeBatchesAndSurvivesAFailedLock)
{
    // The land is cut finely: 5 * 32 * 0.4 gives 64, the cell size of the pond, in a single mask
    // and a single sub-terrain, so the shore pass has to handle a great many triangles at once.
    TerrainDesc land;
    land.iBlocks = land.iBlocksPerMask = land.iBlocksPerSubTerrain = 5;
    land.iBlockGrid = 32;
    land.fCellSize = 0.4f;
    MakePond(land);
    // The eye is 1 off the vertical, because a view straight down would leave the up direction
    // undefined.
    m_rig->Look({0, 90, -1}, g_vOrigin);
    const image::Picture expected = Show();
    // At x = 9 the ground is at 9 / 2 - 4 = 0.5, just above the water, so it has to be pure green.
    EXPECT_THAT(m_rig->ColorAt(expected, {9, 0.5f, -8}), IsColor(0, 255, 0));
    m_rig->Frame([&] {
        // Locks fail only inside this frame. Both calls must report that, and the next Show must
        // give the first picture again, so nothing may be left half done.
        const gpu::ScopedFault fault(gpu::Operation::Lock);
        EXPECT_FALSE(m_water.RenderReflectAndRefract(&kSun, &m_rig->viewport, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr, false, m_pTerrain.get()));
        EXPECT_FALSE(m_water.Render(&kSun, &m_rig->viewport, true));
    });
    EXPECT_EQ(CountDifferences(Show(), expected), 0);
}

// The expected fields are vertices, triangles and draw calls. Of the cells 0, 1 and 2 only those
// with the lowest bit set are drawn, which leaves one. Close by it is cut 5 by 5, with 6 * 6 = 36
// vertices and 2 * 25 = 50 triangles; at a distance it is a single quad.
TEST_F(Water, CutsCellsByDistanceAndToFitTheStream)
{
    V3DWaterArea& area = Add({.iWidth = 3, .aCells = {0, 1, 2}});
    EXPECT_THAT(CountSurface(), testing::FieldsAre(36, 50, 1));
    area.ShiftTo({200, 0, 0});
    EXPECT_THAT(CountSurface(), testing::FieldsAre(4, 2, 1));

    m_water.ReleaseAreas();
    Add({.iWidth = 2, .fCellSize = 100, .aCells = {1, 1}});
    // Each large cell is cut 44 by 44, with 45 * 45 = 2025 vertices. The two do not go into one
    // batch, so there are two draw calls.
    EXPECT_THAT(CountSurface(), testing::FieldsAre(2 * 45 * 45, 2 * 2 * 44 * 44, 2));
}

// The areas overlap, and the one added first decides wherever its rectangle reaches. At height 4 a
// point is above the first area and below the second, yet it counts as dry. At x = 5 the first
// area has an empty cell, so the height is 0 and not the second area's 5. At x = 10 its rectangle
// has ended and the second answers.
TEST_F(Water, TheFirstRectangleAnswersForAPoint)
{
    Add({.iID = 1, .fHeight = 3, .iWidth = 2, .aCells = {2, 0}});
    Add({.uVersion = 0x10000000, .iID = 2, .fHeight = 5, .fCellSize = 100});
    EXPECT_TRUE(m_water.IsUnderWater({-5, 2, 0}));
    EXPECT_FALSE(m_water.IsUnderWater({-5, 4, 0}));
    EXPECT_EQ(m_water.GetWaterHeight({5, 0, 0}), 0);
    EXPECT_EQ(m_water.GetWaterHeight({10, 0, 0}), 5);

    m_water.Update(100);
    EXPECT_EQ(m_water.GetSimpleSequence().iCurrent, 3);
    EXPECT_EQ(m_water.GetWaterHeight(), 5);
    m_water.DeleteWaterAreaByID(2);
    // The plane is chosen again only after 1000 have passed since the last choice. After 999 it
    // still has the height of the deleted area, and 1 more brings it to 3.
    m_water.Update(999);
    EXPECT_EQ(m_water.GetWaterHeight(), 5);
    m_water.Update(1);
    EXPECT_EQ(m_water.GetWaterHeight(), 3);
}

TEST_F(Water, WavesBlendTheirColoursAndStayFinite)
{
    // The first wave repeats a point, the second has none and the third has one, so directions
    // between neighbours can have zero length.
    const V3DVECTOR3 ahead(0, 0, 10);
    V3DWaterArea& area = Add({.aWaves = {{{g_vOrigin, ahead, g_vOrigin, g_vOrigin}, 9, 0xFFFF0000, 0xFF0000FF},
                                         {.aPoints = {}, .uVersion = 0x10001000},
                                         {.aPoints = {ahead}, .uVersion = 0x10002000}}});
    // Each point makes 3 vertices, so 4 + 0 + 1 points make 15. Each step between neighbours makes
    // 4 triangles, so the first wave has 12 and the others none.
    ASSERT_EQ(area.GetWaveVertCount(), 15);
    ASSERT_EQ(area.GetWaveFaceCount(), 12);
    std::vector<WaveVertex> vertices(15);
    std::vector<std::uint16_t> indices(36);
    m_water.SetDayNightFactor(0.5f);
    area.CopyWaveToBuffer(vertices.data(), indices.data(), 100);

    // The width of 9 is cut to 4, and 4 * 0.35 = 1.4 is how far the middle vertex lies from its
    // point.
    EXPECT_THAT(vertices[1].pos, IsNear(V3DVECTOR3(-1.4f, 0, 0)));
    // A factor of 0.5 becomes 127 of 255. Red is 255 * 128 >> 8 = 0x7F and blue is 255 * 127 >> 8
    // = 0x7E. The outer vertex has alpha 0 and the middle one 0xFF, so the strip fades out at its
    // edges.
    EXPECT_EQ(vertices[0].color, 0x007F007Eu);
    EXPECT_EQ(vertices[1].color, 0xFF7F007Eu);
    // The 100 passed in is added to each index, and the last triangle belongs to the first wave,
    // whose vertices are 0 to 11.
    EXPECT_EQ(indices.back(), 111);
    // A comparison with NaN is false, so this also catches coordinates that are not numbers.
    for (const WaveVertex& vertex : vertices)
        EXPECT_LT(vertex.pos.Magnitude(), 100);
}

TEST_F(Water, RefusesDamagedRecords)
{
    // Each attempt loads into a new area, so nothing carries over from an earlier, refused record.
    const Loader load = FromMemory([&](VFile& file) { return V3DWaterArea().Load(&m_water, &file); });
    const Bytes whole = EncodeWaterArea({.aWaves = {{.aPoints = {g_vOrigin, g_vAxisX}}}});
    EXPECT_TRUE(RefusesEveryTruncation(whole, load));
    EXPECT_TRUE(SurvivesCorruption(whole, load, 300));

    // The version number alone can decide: 0x10002001 is taken for an area while 0x10001001 is
    // refused. A wave is refused for its version even when it has no points.
    EXPECT_TRUE(load(EncodeWaterArea({.uVersion = 0x10002001})));
    EXPECT_FALSE(load(EncodeWaterArea({.uVersion = 0x10001001})));
    EXPECT_FALSE(load(EncodeWaterArea({.fCellSize = 0})));
    EXPECT_FALSE(load(EncodeWaterArea({.aWaves = {{.aPoints = {}, .uVersion = 0x10003001}}})));
}

// A wave as its bytes lie in the record. The version does not control the colour lists here, so
// whoever fills this in has to match the two, with three colours for each point.
struct LaidOutWave {
    std::uint32_t uVersion;
    std::int32_t iMaxPoints;
    float fWidth;
    std::vector<V3DVECTOR3> aPoints;
    std::vector<V3DCOLOR> aDay; ///< one for each vertex, as the next; written by the version
    std::vector<V3DCOLOR> aNight;
};

struct LaidOutArea {
    std::uint32_t uVersion;
    std::int32_t iID;
    V3DCOLOR color; ///< written by the version, as are the spare value and the flag
    float fHeight;
    float fSpare;
    std::int32_t iWidth;
    std::int32_t iLength;
    float fCellSize;
    V3DVECTOR3 vCentre;
    bool bAlwaysSimple;
    std::vector<std::uint8_t> aCells;
    std::vector<LaidOutWave> aWaves;
};

// Builds the bytes field by field without the writer, so that reader and writer are both held to
// the same layout. Newer versions add the colour, the spare value and the flag in the middle of
// the record, and the oldest one ends after the cells without even a wave count. aCells must hold
// iWidth * iLength entries.
Bytes LaidOut(const LaidOutArea& area)
{
    ByteBuilder bytes;
    bytes.U32(area.uVersion).I32(area.iID);
    if (area.uVersion >= 0x10001000)
        bytes.U32(area.color);
    bytes.F32(area.fHeight);
    if (area.uVersion >= 0x10002000)
        bytes.F32(area.fSpare);
    bytes.I32(area.iWidth).I32(area.iLength).F32(area.fCellSize);
    bytes.Floats({area.vCentre.x, area.vCentre.y, area.vCentre.z});
    if (area.uVersion >= 0x10003000)
        bytes.U8(area.bAlwaysSimple ? 1 : 0);
    for (const std::uint8_t cell : area.aCells)
        bytes.U8(cell);
    if (area.uVersion < 0x10001000)
        return bytes;
    bytes.I32(static_cast<std::int32_t>(area.aWaves.size()));
    for (const LaidOutWave& wave : area.aWaves) {
        bytes.U32(wave.uVersion)
            .I32(wave.iMaxPoints)
            .F32(wave.fWidth)
            .I32(static_cast<std::int32_t>(wave.aPoints.size()));
        for (const V3DVECTOR3& point : wave.aPoints)
            bytes.Floats({point.x, point.y, point.z});
        for (const V3DCOLOR color : wave.aDay)
            bytes.U32(color);
        for (const V3DCOLOR color : wave.aNight)
            bytes.U32(color);
    }
    return bytes;
}

/// A blend of day and night with the night's share `c` of 255.
V3DCOLOR Blend(V3DCOLOR day, V3DCOLOR night, int c, std::uint32_t alpha)
{
    // The shift divides by 256 while the shares add up to 255, so even pure day loses a little:
    // 0x80 with c = 0 gives 128 * 255 >> 8 = 0x7F. Alpha is not blended but taken as given.
    V3DCOLOR blended = alpha << 24;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t channel = ((day >> shift & 0xFF) * (255 - c) + (night >> shift & 0xFF) * c) >> 8;
        blended |= channel << shift;
    }
    return blended;
}

// Checks vertices at full day and at full night. The waves lie one after another in the buffer,
// and `first` marks where the current one begins. The points of a wave must run towards larger z,
// or the strip would lie on the other side.
void ExpectWaves(V3DTerrainWater& water, V3DWaterArea& area, const std::vector<LaidOutWave>& waves)
{
    std::size_t vertexCount = 0;
    for (const LaidOutWave& wave : waves)
        vertexCount += 3 * wave.aPoints.size();
    ASSERT_EQ(area.GetWaveVertCount(), static_cast<int>(vertexCount));
    std::vector<WaveVertex> vertices(vertexCount);
    std::vector<std::uint16_t> indices(3 * area.GetWaveFaceCount());
    for (const int c : {0, 255}) {
        water.SetDayNightFactor(c / 255.0f);
        area.CopyWaveToBuffer(vertices.data(), indices.data(), 0);
        std::size_t first = 0;
        for (const LaidOutWave& wave : waves) {
            // A width of 2 reaches 0.7, while a width of 9 is cut to 4 and reaches 1.4.
            const float reach = std::min(wave.fWidth, 4.0f) * 0.35f;
            for (std::size_t i = 0; i < wave.aPoints.size(); ++i) {
                // Every wave runs along z; its strip lies towards smaller x.
                EXPECT_THAT(vertices[first + 3 * i + 1].pos, IsNear(wave.aPoints[i] - V3DVECTOR3(reach, 0, 0)));
                for (std::size_t row = 0; row < 3; ++row) {
                    const std::size_t v = 3 * i + row;
                    const V3DCOLOR day = wave.aDay.empty() ? 0x80808080 : wave.aDay[v];
                    // Without night colours the night is the day at three tenths: every such wave below is
                    // 0xFF6537FF by day.
                    const V3DCOLOR night = !wave.aNight.empty() ? wave.aNight[v]
                                           : wave.aDay.empty()  ? 0x80808080
                                                                : 0x4C1E104C;
                    // Only the middle of the three rows is opaque; the outer two have alpha 0,
                    // whatever alpha the record gave them.
                    EXPECT_EQ(vertices[first + v].color, Blend(day, night, c, row == 1 ? 0xFF : 0)) << c << ' ' << v;
                }
            }
            first += 3 * wave.aPoints.size();
        }
    }
}

TEST_F(Water, ReadsEveryVersionOfAnAreaAndItsWavesAsLaidOut)
{
    const std::vector<std::uint8_t> cells = {1, 0, 2, 3, 0, 1};
    const std::vector<V3DVECTOR3> two = {{1, 2, 3}, {1, 2, 13}};
    const std::vector<V3DVECTOR3> three = {{-4, 1, 0}, {-4, 1, 5}, {-4, 1, 9}};
    const LaidOutWave plain{0x10001000, 5, 2, two, {}, {}};
    const LaidOutWave byDay{0x10002000, 3, 3, three, std::vector<V3DCOLOR>(9, 0xFF6537FF), {}};
    std::vector<V3DCOLOR> day, night;
    // Gives each vertex colours of its own, so that a swapped order or a mix-up of day and night
    // shows. The sums stay within 24 bits, which keeps the day's alpha at 0xFF and the night's at
    // 0.
    for (std::uint32_t i = 0; i < 6; ++i) {
        day.push_back(0xFF000000 | 0x10203 * (i + 1) * 20);
        night.push_back(0x00FFFFFF - 0x30201 * i * 7);
    }
    const LaidOutWave byDayAndNight{0x10003000, 2, 9, two, day, night};

    // The same six cells serve as 3 by 2, 2 by 3, 6 by 1 and 1 by 6, so confusing width with
    // length shows up. In the oldest version the colour is not in the bytes, and 0xFFCCCCCC is
    // what the area must hold without it.
    const struct {
        LaidOutArea area;
        std::optional<WaterAreaDesc> written; ///< of the same bytes, where the writer can make them
    } cases[] = {
        {{0x10000000, 11, 0xFFCCCCCC, 3.5f, 0, 3, 2, 4, {10, 1, -20}, false, cells, {}},
         WaterAreaDesc{.uVersion = 0x10000000,
                       .iID = 11,
                       .fHeight = 3.5f,
                       .iWidth = 3,
                       .fCellSize = 4,
                       .vCentre = {10, 1, -20},
                       .aCells = cells}},
        {{0x10001000, 12, 0xFF112233, -1.5f, 0, 2, 3, 0.5f, {-3, 0, 7}, false, cells, {plain, plain}}, {}},
        {{0x10002000, 13, 0x80445566, 2.25f, 7.75f, 6, 1, 8, {0, 4, 0}, false, cells, {byDay, plain}}, {}},
        {{0x10003000, 14, kColorWhite, 6, 0, 1, 6, 2, {5, 5, 5}, true, cells, {byDayAndNight, byDay}}, {}},
        {{0x10004567,
          15,
          kColorWhite,
          1,
          0,
          3,
          2,
          1,
          {0, 0, 1},
          true,
          cells,
          {{0x10003000, 2, 4, two, std::vector<V3DCOLOR>(6, 0xFF102030), std::vector<V3DCOLOR>(6, 0xFF405060)}}},
         WaterAreaDesc{.uVersion = 0x10004567,
                       .iID = 15,
                       .fHeight = 1,
                       .iWidth = 3,
                       .fCellSize = 1,
                       .vCentre = {0, 0, 1},
                       .bAlwaysSimple = true,
                       .aCells = cells,
                       .aWaves = {{.aPoints = two, .dayColor = 0xFF102030, .nightColor = 0xFF405060}}}},
    };
    for (const auto& [laidOut, written] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << laidOut.uVersion);
        const Bytes bytes = LaidOut(laidOut);
        if (written) {
            EXPECT_EQ(ToHex(EncodeWaterArea(*written)), ToHex(bytes));
        }
        MemoryFile file(bytes);
        V3DWaterArea area;
        ASSERT_TRUE(area.Load(&m_water, &file)) << EngineRig::Log();
        // The reader has to stop exactly at the end, which also proves that it stepped over the
        // spare value, as no getter here shows it.
        EXPECT_EQ(file.GetPos(), bytes.size());

        EXPECT_EQ(std::tuple(area.GetID(), area.GetColor(), area.GetHeight(), area.IsAlwaysSimple()),
                  std::tuple(laidOut.iID, laidOut.color, laidOut.fHeight, laidOut.bAlwaysSimple));
        EXPECT_EQ(std::tuple(area.GetWidth(), area.GetLength(), area.GetCellSize(), area.GetCenter()),
                  std::tuple(laidOut.iWidth, laidOut.iLength, laidOut.fCellSize, laidOut.vCentre));
        for (int row = 0; row < laidOut.iLength; ++row) {
            for (int column = 0; column < laidOut.iWidth; ++column) {
                const std::uint8_t cell = cells[row * laidOut.iWidth + column];
                // Columns run towards larger x and rows towards smaller z. In the first case, row
                // 0 and column 2 lie at x = 10 + (2.5 - 1.5) * 4 = 14 and z = -20 - (0.5 - 1) * 4
                // = -18. That cell is 2, so it counts as water but is not drawn.
                const float x = laidOut.vCentre.x + (column + 0.5f - laidOut.iWidth / 2.0f) * laidOut.fCellSize;
                const float z = laidOut.vCentre.z - (row + 0.5f - laidOut.iLength / 2.0f) * laidOut.fCellSize;
                EXPECT_EQ(area.IsWater({x, 0, z}), cell != 0) << row << ' ' << column;
                EXPECT_EQ(area.IsCellDrawn(row, column), (cell & 1) != 0) << row << ' ' << column;
            }
        }
        ExpectWaves(m_water, area, laidOut.aWaves);
    }
}

// Each texel stores its unit direction with -1 to 1 mapped onto 0 to 255. The corner of the
// positive x face points along (1, 1, 1), so each part is 0.577 and becomes 201, or 0xC9. The
// middle of the negative y face has 0 for green and 0x7F for the two parts near zero.
TEST_F(Water, TheCubeMapHoldsDirections)
{
    V3DCubeTexture cube;
    ASSERT_TRUE(cube.CreateNormalizationCubeMap(&m_rig->Device(), 256, g_matIdentity));
    // A cube that already has its texture refuses another, and the size checked at the end must
    // still be that of the first.
    EXPECT_FALSE(cube.Create(&m_rig->Device(), 4, gpu::PixelFormat::A8R8G8B8, 1));
    EXPECT_EQ(cube.LockRect(gpu::CubeFace::PositiveX)->Row<V3DCOLOR>(0)[0], 0xFFC9C9C9);
    EXPECT_EQ(cube.LockRect(gpu::CubeFace::NegativeY)->Row<V3DCOLOR>(128)[128], 0xFF7F007F);
    EXPECT_EQ(cube.GetMemorySize(), 6u * 256 * 256 * 4);
}

// Advance adds to the time already run, so the steps stand for 0.5, 1, 3, 6, 10 and 33. One round
// lasts 1 + 2 + 3 + 4 = 10, so 33 is 3 into the fourth round and gives 5, just as 3 did.
TEST(WaterCurve, PassesItsKeysAndLoops)
{
    V3DLoopCurve curve;
    curve.Init({1, 2, 3, 4}, {-6, -3, 0, 3, 5});
    for (const auto& [seconds, value] : {std::pair{0.5f, -4.125f}, {0.5f, 0}, {2, 5}, {3, 0}, {4, -6}, {23, 5}})
        EXPECT_NEAR(curve.Advance(seconds), value, 1e-4);
}

} // namespace
