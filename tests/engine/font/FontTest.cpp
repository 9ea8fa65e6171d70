/*
 * Checks text and simple shapes by the pixels that they leave in a frame. A font takes two steps:
 * a face is registered for a number, and a font is made from that number with its own limits on
 * characters and texture size. OutputText gathers text and Flush draws it, so both have to fall
 * within one frame. The shape tests view the origin from five units away and compare bounds with
 * sizes worked out from the projection.
 */
#include "engine/font/V3DFont.h"
#include "engine/font/V3DFontMan.h"
#include "engine/font/V3DGDI.h"
#include "foundation/math/V3DAABB.h"
#include "platform/gpu/ScopedFault.h"
#include "support/engine/TexturingTest.h"

namespace {

const auto kIsInk = testing::Not(IsColor(EngineRig::kBackground));

class ScreenFont : public TexturingTest {
protected:
    ScreenFont() : TexturingTest(640, 120) {}

    V3DFontMan& Fonts() { return *m_rig.engine.GetFontMan(); }

    V3DFont& MakeFont(int height, int maxChars = 256, int textureSide = 256)
    {
        return *Fonts().CreateV3DFont(Fonts().RegisterFontType("Courier New", height), maxChars, textureSide,
                                      textureSide);
    }

    image::Picture Print(V3DFont& font, std::string_view text, V3DCOLOR color = kRed, int height = 0,
                         bool bOutline = false)
    {
        // A height of 0 prints at the font's own height. Without the Flush inside the frame
        // nothing would show.
        return m_rig.Frame([&] {
            font.OutputText(10, 20, text, color, height, 0, bOutline);
            font.Flush();
        });
    }
};

TEST_F(ScreenFont, TheSameFaceIsRegisteredOnce)
{
    const int bold = Fonts().RegisterFontType("Arial", 20, V3DFONT_BOLD);
    // The extra bit 0x100 makes no new type, while a missing bold flag or another case of the name
    // does. New types are numbered in sequence.
    EXPECT_EQ(Fonts().RegisterFontType("Arial", 20, V3DFONT_BOLD | 0x100), bold);
    EXPECT_EQ(Fonts().RegisterFontType("Arial", 20), bold + 1);
    EXPECT_EQ(Fonts().RegisterFontType("arial", 20), bold + 2);
    EXPECT_EQ(Fonts().CreateV3DFont(0, 64, 64, 64), nullptr);
    EXPECT_EQ(Fonts().CreateV3DFont(99, 64, 64, 64), nullptr);
}

TEST_F(ScreenFont, TextLiesInItsCellsAndScalesWithItsHeight)
{
    V3DFont& font = MakeFont(20);
    const gpu::Rect one = BoundsOfPixels(Print(font, "H"), kIsInk);
    const gpu::Rect three = BoundsOfPixels(Print(font, "H H"), kIsInk);
    const gpu::Rect large = BoundsOfPixels(Print(font, "H H", kRed, 2 * font.GetCharHeight()), kIsInk);
    EXPECT_GE(one.left, 10);
    EXPECT_GE(one.top, 20);
    EXPECT_LE(one.bottom, 20 + font.GetCharHeight());
    EXPECT_EQ(three.right - one.right, 24); // two advances of 0.6 em
    EXPECT_NEAR(large.Width(), 2 * three.Width(), 2);
    // A zero character ends the text even though the view is two characters long, so the H is not
    // printed.
    EXPECT_EQ(CountPixels(Print(font, std::string_view("\0H", 2)), kIsInk), 0);
}

TEST_F(ScreenFont, SmallTexturesAndBatchesGiveTheSamePicture)
{
    constexpr std::string_view kText = "The quick brown fox jumps over 13 LAZY dogs!";
    V3DFont& roomy = MakeFont(20);
    // Room for 10 characters and textures of 16 by 16 force the glyphs onto several textures,
    // which must not change the picture.
    V3DFont& cramped = MakeFont(20, 10, 16);
    const image::Picture picture = Print(roomy, kText);
    SavePng(Print(MakeFont(20, 512), kText, kYellow, 0, true), "font");
    EXPECT_EQ(Device().GetFrameCounts().iDraws, 1);
    EXPECT_EQ(CountDifferences(Print(cramped, kText), picture), 0);
    EXPECT_GT(cramped.GetTextureCount(), 2);

    const std::string longText(50, 'x');
    EXPECT_EQ(CountDifferences(Print(roomy, longText), Print(cramped, longText)), 0);
    // Printed once more because the order in which the two arguments above are evaluated is not
    // fixed, and the draw count belongs to the last frame. Fifty copies of one letter share a
    // glyph, so it is the size of the batch that splits them into two draws.
    Print(cramped, longText);
    EXPECT_EQ(Device().GetFrameCounts().iDraws, 2);
}

TEST_F(ScreenFont, AGlyphLargerThanTheTextureIsSkipped)
{
    V3DFont& font = MakeFont(100, 32, 64);
    EXPECT_EQ(CountPixels(Print(font, "W"), kIsInk), 0);
    // The glyph is turned down before a texture is made for it.
    EXPECT_EQ(font.GetTextureCount(), 0);
}

TEST_F(ScreenFont, OutlineIsWhiteUpToGrey100AndBlackBeyond)
{
    V3DFont& font = MakeFont(40);
    // 0x64 is 100 and 0x65 is 101, so the two greys lie on either side of the limit. The other
    // outline colour must not appear at all.
    for (const auto& [text, outline, other] :
         {std::tuple{0xFF646464, kColorWhite, kColorBlack}, {0xFF656565, kColorBlack, kColorWhite}}) {
        const image::Picture picture = Print(font, "H", text, 0, true);
        EXPECT_GT(CountPixels(picture, IsColor(outline)), 20);
        EXPECT_GT(CountPixels(picture, IsColor(text)), 20);
        EXPECT_EQ(CountPixels(picture, IsColor(other)), 0);
    }
}

TEST_F(ScreenFont, UnflushedTextIsDroppedWithItsFrame)
{
    V3DFont& font = MakeFont(20);
    EXPECT_EQ(CountPixels(m_rig.Frame([&] { font.OutputText(0, 0, "H", kRed); }), kIsInk), 0);
    // The text of the frame before must not turn up in this one.
    EXPECT_EQ(CountPixels(m_rig.Frame([&] { font.Flush(); }), kIsInk), 0);
}

TEST_F(ScreenFont, AFailedDrawPutsTheStatesBack)
{
    V3DFont& font = MakeFont(20);
    font.OutputText(0, 0, "H", kRed);
    // The flush sets its texture and addressing before it draws, so a failing draw has to pass
    // through the same restoring steps as a good one.
    const gpu::ScopedFault fault(gpu::Operation::Draw);
    EXPECT_FALSE(font.Flush());
    EXPECT_EQ(Device().GetD3DDevice()->GetTexture(0), nullptr);
    EXPECT_EQ(Device().GetDeviceTextureStageState(0, gpu::StageState::AddressU), gpu::TextureAddress::Wrap);
}

class Gdi : public TexturingTest {
protected:
    Gdi() { m_rig.camera.SetPos({0, 0, -5}); }
};

TEST_F(Gdi, DrawsAPointOfItsSize)
{
    const image::Picture picture = m_rig.Frame([] { g_pV3DGDI->DrawPoint(10, 20, kRed, 3); });
    // Three pixels centred on (10, 20) cover columns 9 to 11 and rows 19 to 21; right and bottom
    // are exclusive.
    EXPECT_EQ(BoundsOfPixels(picture, IsColor(kRed)), (gpu::Rect{9, 19, 12, 22}));
}

TEST_F(Gdi, ARectangleShowsItsBackOnlyWhenTwoSided)
{
    // A unit at the origin is 32 / (5 tan 28 degrees) = 12 pixels.
    const auto bounds = [&](float facing, bool bTwoSided) {
        // The facing direction leans by 0.5 along y, yet the rectangle stays upright along the y
        // axis: 2 units give the full 24 pixels, where a leaning one would look shorter.
        const auto draw = [&] { g_pV3DGDI->Draw3DRect(g_vOrigin, g_vAxisY, {0, 0.5f, facing}, 4, 2, kRed, bTwoSided); };
        return BoundsOfPixels(m_rig.Frame(draw), IsColor(kRed));
    };
    EXPECT_NEAR(bounds(-1, false).Width(), 48, 1);
    EXPECT_NEAR(bounds(-1, false).Height(), 24, 1);
    EXPECT_TRUE(bounds(1, false).IsEmpty());
    EXPECT_EQ(bounds(1, true), bounds(-1, false));
}

TEST_F(Gdi, ABoxCoversEachPixelOnceFromEverySide)
{
    for (const float side : {-1.0f, 1.0f}) {
        V3DAABB box;
        // Off the middle to one side and then the other, so that side faces come into view as well
        // as the front.
        box.Center = {1.5f * side, 1.2f * side, 0};
        box.Extents = {0.5f, 0.4f, 0.8f};
        const image::Picture picture = m_rig.Frame([&] { g_pV3DGDI->Draw3DBox(box, 0x80FF0000); });
        // The colour is half transparent, so a pixel covered twice would be redder than this
        // blend.
        EXPECT_EQ(CountPixels(picture, IsColor(160, 32, 32)), CountPixels(picture, kIsInk));
        // A unit at distance 1 is 32 / tan 28 degrees = 60.2 pixels. The outer edge, x = 2, is
        // widest on the near face at 5 - 0.8 = 4.2; the inner edge, x = 1, is seen on the far face
        // at 5.8. That gives about 18.3 pixels.
        EXPECT_NEAR(BoundsOfPixels(picture, kIsInk).Width(), 60.2 * (2 / 4.2 - 1 / 5.8), 1.5);
    }
}

} // namespace
