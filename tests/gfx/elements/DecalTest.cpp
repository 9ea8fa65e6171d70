/*
 * Draws textured patches through the rig's camera and checks where they land, which way up they
 * are and how much geometry they cost. The fixture writes a texture with a different colour in
 * each quarter, so one short string of initials tells every reversal, exchange or turn. `Add` puts
 * a patch into the shared effect, `Show` plays and draws that effect, and the tests read the
 * picture, the frame counts or the bounds afterwards. Patches stay in the effect until they are
 * removed, so tests that compare several take each one out first.
 */
#include "formats/engine/TgaWriter.h"
#include "gfx/elements/V3DGFXDecal.h"
#include "support/foundation/MathMatchers.h"
#include "support/gfx/GfxTest.h"

namespace {

constexpr V3DCOLOR kTopLeft = 0xFFFF0000, kTopRight = 0xFF00FF00, kBottomLeft = 0xFF0000FF, kBottomRight = 0xFFFFFF00;
/// At the origin, for the rig's camera.
constexpr float kPixelsPerUnit = 56.42f;

// Whatever differs from the background counts as drawn, so the bounds cover the whole patch
// whatever its colours.
const auto kIsDrawn = testing::Not(IsColor(EngineRig::kBackground));

class Patch : public GfxTest {
protected:
    Patch()
    {
        image::Picture picture(32, 32);
        // The first 512 texels are the upper 16 rows of 32. Texel 15 is still red, 16 is green,
        // 512 is blue and 528 is yellow.
        for (int i = 0; i < 32 * 32; ++i)
            picture.texels[i] =
                i < 512 ? (i % 32 < 16 ? kTopLeft : kTopRight) : (i % 32 < 16 ? kBottomLeft : kBottomRight);
        m_folder.Write("Gfx\\Textures\\corners.tga", EncodeTga(picture));
    }

    // The effect owns the patch, and the reference ends with `RemoveElement`.
    V3DGFXElement& Add(GfxElementType type, float width, float height, const GFX_KEY_POINT& key = {})
    {
        V3DGFXElement& patch = m_rig.AddElement(*m_pEffect, type, key);
        patch.GetSettings().strTexFile = "corners.tga";
        patch.SetProperty(kGfxPropBlend, 100);
        patch.SetProperty(V3DGFXDecal::kWidth, width);
        patch.SetProperty(V3DGFXDecal::kHeight, height);
        return patch;
    }

    image::Picture Show()
    {
        Play(*m_pEffect);
        return m_rig.ShowEffects({m_pEffect.get()});
    }

    /// The colours in the quarters of what was drawn, by their initials: "RGBY" for the picture upright.
    static std::string Quarters(const image::Picture& picture)
    {
        // The samples lie at a quarter and three quarters of the drawn area, in the middle of each
        // colour, away from edges that filtering may blend.
        const gpu::Rect area = BoundsOfPixels(picture, kIsDrawn);
        std::string initials;
        for (const auto& [x, y] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
            const V3DCOLOR color = picture.At(area.left + area.Width() * x / 4, area.top + area.Height() * y / 4);
            // The order of the tests matters, since yellow has both red and green: it passes as
            // not blue, then as red enough, and only its green parts it from red.
            initials += V3DColorBlue(color) > 200    ? 'B'
                        : V3DColorRed(color) < 200   ? 'G'
                        : V3DColorGreen(color) < 200 ? 'R'
                                                     : 'Y';
        }
        return initials;
    }

    void LookDown()
    {
        m_rig.camera.SetPos({0, 10, 0});
        // The view runs along the y axis, so z has to serve as the up direction.
        m_rig.camera.SetDirAndUp(-g_vAxisY, g_vAxisZ);
    }

    std::unique_ptr<V3DGFXEx> m_pEffect = m_rig.MakeEffect();
};

TEST_F(Patch, AScreenPatchInA2DEffectLandsUprightOnItsPixels)
{
    m_pEffect->SetSettings({.vMins = {}, .vMaxs = {}, .b2DRender = true});
    Add(GfxElementType::Decal2D, 40, 20);
    // The patch is 80 by 40 pixels after the scale of 2. The half pixel taken off each coordinate
    // puts its edges exactly on 60 to 140 and 480 to 520.
    m_pEffect->SetParentMatrix(V3DTranslate(99.5f, 499.5f, 0));
    m_pEffect->SetScale(2);
    const image::Picture picture = Show();
    EXPECT_EQ(BoundsOfPixels(picture, kIsDrawn), (gpu::Rect{60, 480, 140, 520}));
    EXPECT_EQ(Quarters(picture), "RGBY");
}

TEST_F(Patch, ShowsItsTextureReversedAndExchangedAsSet)
{
    for (const GfxElementType type : {GfxElementType::Decal3D, GfxElementType::Decal2D, GfxElementType::DecalCross}) {
        V3DGFXElement& patch = Add(type, 4, 2);
        EXPECT_NEAR(BoundsOfPixels(Show(), kIsDrawn).Width(), 4 * kPixelsPerUnit, 1);
        EXPECT_EQ(Quarters(Show()), "RGBY");
        for (const auto& [id, quarters] :
             {std::pair{kGfxPropUReverse, "GRYB"}, {kGfxPropVReverse, "YBGR"}, {kGfxPropUVExchange, "YGBR"}}) {
            // The flags add up, as none is taken back. RGBY with its columns swapped is GRYB, with
            // its rows swapped as well YBGR, and exchanging u and v then swaps the other two
            // corners to YGBR.
            patch.SetProperty(id, true);
            EXPECT_EQ(Quarters(Show()), quarters);
        }
        m_pEffect->RemoveElement(&patch);
    }
}

TEST_F(Patch, ItsOriginAndTheKeyScaleSetItsExtents)
{
    V3DGFXElement& patch = Add(GfxElementType::Decal3D, 1, 2, {.vPos = g_vAxisZ, .fScale = 3});
    patch.SetProperty(V3DGFXDecal::kOriginX, 0);
    patch.SetProperty(V3DGFXDecal::kOriginY, 0.25f);
    // Only the width takes the key scale: 1 * 3 = 3, starting at the origin. The height stays 2
    // with a quarter of it below the origin, so y runs from -0.5 to 1.5.
    patch.SetProperty(V3DGFXDecal::kNoHeightScale, true);
    Show();
    EXPECT_THAT(patch.GetAABB().Mins, IsNear(V3DVECTOR3(0, -0.5f, 1)));
    EXPECT_THAT(patch.GetAABB().Maxs, IsNear(V3DVECTOR3(3, 1.5f, 1)));
}

TEST_F(Patch, TurnsInItsPlaneOrAboutItsAxisToTheViewer)
{
    // A quarter turn moves each colour one corner on, counterclockwise: green comes to the upper
    // left and red to the lower left.
    V3DGFXElement* pPatch = &Add(GfxElementType::Decal3D, 2, 2, {.fRad2D = 1.5707964f});
    EXPECT_EQ(Quarters(Show()), "GYRB");
    m_pEffect->RemoveElement(pPatch);
    pPatch = &Add(GfxElementType::Decal2D, 2, 2, {.fRad2D = 1.5707964f});
    EXPECT_EQ(Quarters(Show()), "GYRB");
    m_pEffect->RemoveElement(pPatch);

    const V3DQUATERNION zUp(0.7071068f, -0.7071068f, 0, 0);
    // The key direction stands the patch's axis upright, and the patch turns about it to face the
    // camera on the x axis. Seen from there it shows its full height of 3 units, about 169 pixels.
    Add(GfxElementType::Decal3D, 1, 3, {.qDir = zUp}).SetProperty(V3DGFXDecal::kRotFromView, true);
    m_rig.camera.SetPos({10, 0, 0});
    m_rig.camera.SetDirAndUp(-g_vAxisX, g_vAxisY);
    EXPECT_EQ(Quarters(Show()), "RGBY");
    EXPECT_NEAR(BoundsOfPixels(Show(), kIsDrawn).Height(), 3 * kPixelsPerUnit, 1);
}

TEST_F(Patch, OnTheGroundItIsAGridAndInTheAirOneQuadAgain)
{
    auto pPatch = CreateGfxElement(&m_rig.Device(), m_pEffect.get(), GfxElementType::Decal3D);
    // This patch gets its ground flag before it joins the effect, the next one after, so both
    // orders are covered.
    pPatch->GetSettings().bMatchGround = true;
    m_pEffect->AddElement(std::move(pPatch));
    Add(GfxElementType::Decal3D, 9, 3).GetSettings().bMatchGround = true;
    LookDown();
    EXPECT_EQ(Quarters(Show()), "RGBY");
    EXPECT_EQ(m_rig.Device().GetFrameCounts().iVertices, 1 * 4 * 4);
    // Lifted by 1, the patch leaves the ground, and the frame falls back from 16 vertices to the 4
    // of a quad.
    m_pEffect->SetParentMatrix(V3DTranslate(0, 1, 0));
    Show();
    EXPECT_EQ(m_rig.Device().GetFrameCounts().iVertices, 4);
}

TEST_F(Patch, ASurfacePatchIsProjectedFromAbove)
{
    Add(GfxElementType::Decal3D, 4, 2).SetProperty(V3DGFXDecal::kMatchSurface, true);
    LookDown();
    const image::Picture picture = Show();
    EXPECT_EQ(Quarters(picture), "RGBY");
    EXPECT_NEAR(BoundsOfPixels(picture, kIsDrawn).Width(), 6 * kPixelsPerUnit, 2);
    EXPECT_EQ(Manager().GetSlotMan().GetSlotCount(), 0);
}

TEST_F(Patch, IsDrawnFromAnAlphaOfFiveOnAndTakesTheOuterColour)
{
    for (const int alpha : {4, 5}) {
        Add(GfxElementType::Decal3D, 2, 2, {.color = V3DColorWithAlpha(kColorWhite, alpha)});
        Show();
        // An alpha of 4 gives no draw and 5 gives one. The patch of alpha 4 is still in the effect
        // on the second pass and still adds nothing.
        EXPECT_EQ(m_rig.Device().GetFrameCounts().iDraws, alpha - 4);
    }
    Add(GfxElementType::Decal3D, 2, 2);
    m_pEffect->SetAlpha(3);
    m_pEffect->SetOuterColor(V3DCOLORVALUE(0.5f, 1, 1, 1));
    // The point lies 20 pixels right of and below the centre, in the yellow quarter, where half
    // the red leaves 127. The effect's own alpha of 3 does not stop the drawing.
    EXPECT_THAT(Show().At(420, 320), IsColor(127, 255, 0));
}

TEST_F(Patch, AWarpPatchIsListedInsteadOfDrawnAndFillsItsQuad)
{
    V3DGFXElement& inSpace = Add(GfxElementType::Decal3D, 2, 2, {.color = 0x66FFFFFF});
    // This width comes to 400 pixels, half of a screen of 800.
    V3DGFXElement& onScreen = Add(GfxElementType::Decal2D, 400 / kPixelsPerUnit, 1);
    inSpace.GetSettings().bWarp = onScreen.GetSettings().bWarp = true;
    EXPECT_EQ(CountPixels(Show(), kIsDrawn), 0);
    EXPECT_EQ(Manager().GetWarpList().GetCount(), 2);
    EXPECT_TRUE(inSpace.GetTexture());

    GfxWarpVertex corners[4];
    // A buffer with room for fewer than four corners is refused whole, not filled in part.
    EXPECT_EQ(inSpace.FillWarpBuffer(&m_rig.viewport, std::span(corners).first(3)), 0);
    ASSERT_EQ(inSpace.FillWarpBuffer(&m_rig.viewport, corners), 4);
    EXPECT_THAT(corners[3].pos, IsNear(V3DVECTOR3(1, -1, 0)));
    // The alpha 0x66 is 102 / 255 = 0.4, and the strength at the corner is half of that.
    EXPECT_FLOAT_EQ(corners[3].strengthX, 0.2f);

    // It covers half of the screen's width, so it has faded to three quarters.
    GfxWarpVertex2D flat[4];
    ASSERT_EQ(onScreen.FillWarpBuffer2D(&m_rig.viewport, flat, 1 / 800.0f, 1 / 600.0f), 4);
    EXPECT_NEAR(flat[1].screenU, 0.75f, 0.001f);
    EXPECT_NEAR(flat[1].strengthX, 0.25f * 0.75f, 0.001f);
    // On a screen 410 wide the same 400 pixels cover about 98 percent, and the patch has faded so
    // far that nothing is filled in.
    EXPECT_EQ(onScreen.FillWarpBuffer2D(&m_rig.viewport, flat, 1 / 410.0f, 1 / 600.0f), 0);
}

} // namespace
