/*
 * Draws a grey block on a plain background, lets the glow pass work on it and looks at single
 * pixels. Glow, warp patches and underwater ripples share one final pass, which takes the scene
 * drawn so far and the warp list that the effects left. A frame therefore has a fixed order: begin
 * the pass, draw the scene, draw the effects, then render the pass. Turning glow on, choosing its
 * type and letting time pass are separate steps, and the strength grows with time.
 */
#include "engine/collectors/V3DFlatCollector.h"
#include "formats/engine/TgaWriter.h"
#include "foundation/log/ClientLog.h"
#include "game/passes/CHCFullGlowRender.h"
#include "game/passes/CHCGlowPass.h"
#include "support/foundation/MathMatchers.h"
#include "support/gfx/GfxTest.h"

namespace {

constexpr V3DCOLOR kGrey = 0xFF999999;

class GlowTest : public FileLayerTest {
protected:
    GlowTest()
    {
        OpenClientLog("Client.log");
        // The shader files have to be in place before the pass is initialized, because it loads
        // its programs then.
        m_folder.InstallContent("Shaders");
        m_glow.Init(&m_rig.Device());
    }
    ~GlowTest() override { CloseClientLog(); }

    /// A grey block far behind, over the pixels 200 to 259 by 100 to 199, with the passes on top.
    image::Picture Show(V3DGFXEx* pEffect = nullptr, bool bUnderWater = false)
    {
        return m_rig.Frame([&] {
            m_glow.BeginRender();
            m_rig.engine.GetFlatCollector()->AddRect_2D(200, 100, 260, 200, kGrey, 1);
            m_rig.engine.GetFlatCollector()->Flush_2D();
            GfxResMan& effects = *GetGfxResMan();
            if (pEffect)
                effects.QueueGfx(*pEffect);
            // Drawing the effects fills the warp list, so the glow pass has to come after it.
            effects.Render3DGfx(&m_rig.viewport);
            m_glow.Render(&m_rig.viewport, effects.GetWarpList(), bUnderWater);
        });
    }

    /// A patch of 170 pixels in the middle, which shows what lies to its right.
    std::unique_ptr<V3DGFXEx> MakeWarp(GfxElementType type)
    {
        // The texture's colour is a direction: full red points right, and green at its middle
        // means no vertical shift. With the alpha of 0x33, which is 0.2, and the half by which red
        // exceeds its middle, the strength is 0.1.
        m_folder.Write("Gfx\\Textures\\right.tga", EncodeTga(image::Picture(4, 4, 0xFFFF8000)));
        std::unique_ptr<V3DGFXEx> effect = m_rig.MakeEffect();
        GfxElementSettings& settings =
            m_rig.AddElement(*effect, type, {.color = 0x33FFFFFF, .fScale = 6}).GetSettings();
        settings.bWarp = true;
        settings.strTexFile = "right.tga";
        Play(*effect);
        return effect;
    }

    // The engine and the viewport change size first, so that the pass rebuilds its resources for
    // the new size and not the old one.
    void Resize(int width, int height)
    {
        m_rig.engine.SetDisplayMode(width, height, {}, true, false, V3DSDM_WIDTH | V3DSDM_HEIGHT);
        m_rig.viewport.SetParam({.width = width, .height = height});
        m_glow.ResetResource();
    }

    GfxRig m_rig{m_folder, GfxPaletteMode::IndexedBlend, 400, 300};
    CHCFullGlowRender m_glow;
};

TEST_F(GlowTest, SpillsBrightnessOntoTheNeighboursAlsoAfterAResize)
{
    // Used as five symmetrical samples, 0.2569 + 2 x 0.2237 + 2 x 0.1478 gives 0.9999, so the blur
    // neither brightens nor darkens an even area.
    EXPECT_THAT(CHCGlowPass::CalcBlurWeights(9), IsNear(V3DVECTOR3(0.1478f, 0.2237f, 0.2569f)));
    const image::Picture plain = Show();
    // The type is set before the glow is on, so it is lost and even five seconds later nothing has
    // changed.
    m_glow.SetGlowType(1, kColorWhite);
    m_glow.SetGlowOn(true);
    m_glow.Tick(5000);
    EXPECT_EQ(CountDifferences(Show(), plain, 0), 0) << "a type that is set while off is ignored";

    m_glow.SetGlowType(1, kColorWhite);
    m_glow.Tick(1000);
    // The strength grows by 0.05 a second and reaches 0.25 after five.
    EXPECT_FLOAT_EQ(m_glow.GetFader().m_levelA.GetValue(), 0.05f);
    m_glow.Tick(4000);
    EXPECT_EQ(m_glow.GetFader().m_levelA.GetValue(), 0.25f);
    EXPECT_EQ(m_glow.GetFader().m_levelB.GetValue(), 0.25f);

    // The size of 3 by 2 is too small to hold the block. It is drawn to show that tiny targets
    // work, and the larger size after it shows recovery.
    for (const auto& [width, height] : {std::pair{400, 300}, {3, 2}, {640, 480}}) {
        Resize(width, height);
        const image::Picture picture = Show();
        if (width < 400)
            continue;
        SavePng(picture, "glow");
        // 0.6 + (0.6 - 0.3) x 0.5
        EXPECT_THAT(picture.At(230, 150), IsColor(191, 191, 191));
        // Two pixels outside the block, red must be clearly above the background's 0x40.
        EXPECT_GT(V3DColorRed(picture.At(198, 150)), 0x40 + 6);
        EXPECT_GT(V3DColorRed(picture.At(230, 201)), 0x40 + 6);
        // 198 is two pixels left of the first column, 200, and 261 two right of the last, 259, so
        // an even blur gives both the same colour.
        EXPECT_EQ(picture.At(198, 150), picture.At(261, 150));
        EXPECT_THAT(picture.At(180, 150), IsColor(EngineRig::kBackground, 0));
    }
    m_glow.SetGlowOn(false);
    EXPECT_TRUE(m_glow.IsLoaded());
    EXPECT_THAT(Show().At(230, 150), IsColor(kGrey));
}

TEST_F(GlowTest, AWarpPatchDisplacesTheSceneBehindIt)
{
    const image::Picture plain = Show();
    // The temporary effect lives until the end of the whole statement, so it is still there while
    // the frame is drawn.
    const image::Picture inSpace = Show(MakeWarp(GfxElementType::Decal3D).get());
    // A strength of 0.1 is a tenth of the screen's width.
    EXPECT_NEAR(BoundsOfPixels(inSpace, IsColor(kGrey)).left, 160, 1);
    EXPECT_NEAR(BoundsOfPixels(inSpace, IsColor(kGrey)).right, 220, 1);

    const std::unique_ptr<V3DGFXEx> flat = MakeWarp(GfxElementType::Decal2D);
    const gpu::Rect moved = BoundsOfPixels(Show(flat.get()), IsColor(kGrey, 20));
    EXPECT_LT(moved.left, 195);
    EXPECT_NEAR(moved.top, 100, 1);
    // The list is emptied with the frame. An entry left in it would point to an effect that may be
    // gone, and would bend the next picture.
    EXPECT_TRUE(GetGfxResMan()->GetWarpList().IsEmpty());
    EXPECT_EQ(CountDifferences(Show(), plain, 0), 0);
}

TEST_F(GlowTest, RipplesUnderWaterAndKeepsMoving)
{
    const image::Picture first = Show(nullptr, true);
    // The ripple shifts pixels by less than the distance to the block's edge, so its middle keeps
    // its colour while the edges move.
    EXPECT_THAT(first.At(230, 150), IsColor(kGrey));
    EXPECT_GT(CountDifferences(first, Show()), 100);
    for (int frame = 0; frame < 10; ++frame)
        Show(nullptr, true);
    EXPECT_GT(CountDifferences(first, Show(nullptr, true)), 100);
}

TEST_F(GlowTest, StaysOffForGoodWhenAProgramIsMissing)
{
    const image::Picture plain = Show();
    m_glow.Release();
    // One unreadable program is enough to keep the whole pass off, though the initialization still
    // returns true.
    m_folder.Write("Shaders\\ps\\spacewarp_tl.txt", "nonsense");
    EXPECT_TRUE(m_glow.Init(&m_rig.Device()));
    EXPECT_TRUE(m_log.Contains("failed to load spacewarp_tl.txt")) << m_log.Text();

    // Restoring the files doesn't help by itself, because they were read during the
    // initialization. The underwater ripple stays off as well.
    m_folder.InstallContent("Shaders");
    m_glow.SetGlowOn(true);
    EXPECT_FALSE(m_glow.IsGlowOn());
    EXPECT_EQ(CountDifferences(Show(nullptr, true), plain, 0), 0);
}

} // namespace
