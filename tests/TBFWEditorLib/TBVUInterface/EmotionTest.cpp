/*
 * Draws emotion icons through DrawFormattedText and checks which animation frame appears, where
 * and how wide. The fixture builds a sprite of four single-coloured frames, so the colour of the
 * pixels tells which frame was chosen. Show sets the clock, parses the markup into an item table
 * and draws the resulting text with that table, the sprite and the animations joined in one
 * VUITextFormat. The number after the colon in the markup picks the animation.
 */
#include "TBFWEditorLib/TBVUInterface/EditBoxItemTable.h"
#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUICommon.h"
#include "engine/sprite/V2DSprite.h"
#include "engine/sprite/V2DSpriteTexMan.h"
#include "engine/sprite/V2DSpriteTextures.h"
#include "formats/engine/TgaWriter.h"
#include "support/TBFWEditorLib/UIHost.h"
#include "support/engine/TexturingTest.h"
#include "support/foundation/TestClock.h"

namespace {

constexpr VRect kFrame{0, 0, 12, 12};
constexpr V3DCOLOR kFrameColors[] = {kRed, kGreen, kBlue, kYellow};

/// Emotion icons of one sprite whose frames are red, green, blue and yellow squares.
class Emotions : public TexturingTest {
protected:
    Emotions() : TexturingTest(200, 80), m_font(&Device())
    {
        EXPECT_TRUE(m_font.Create(120, UIHost::FontFile().c_str(), 0, 0, 0, {}));
        std::vector<std::unique_ptr<V3DTexture>> textures;
        std::vector<V2DSpriteItem> items;
        // Frame n uses texture n: the index is read from the size of the list before the texture
        // is added, so the push of the item has to come first.
        for (const V3DCOLOR color : kFrameColors) {
            const Bytes file = EncodeTga({2, 2, color});
            auto pTexture = std::make_unique<V3DTexture>();
            pTexture->LoadFromMemory(&Device(), file.data(), static_cast<int>(file.size()));
            items.push_back({kFrame, {{.rect = kFrame, .iTexture = static_cast<int>(textures.size())}}});
            textures.push_back(std::move(pTexture));
        }
        EXPECT_TRUE(m_sprite.Init(&Device(),
                                  m_rig.engine.GetSpriteTexMan()->AddTextures(
                                      std::make_unique<V2DSpriteTextures>(std::move(textures), false)),
                                  std::move(items)));
        // With its centre at the corner, a frame drawn at (20, 20) covers exactly 20 to 32 both
        // ways.
        m_sprite.SetCenter(0, 0);
    }

    /// At 250 ms the animation stands at 15 ticks.
    image::Picture Show(std::u16string_view markup)
    {
        m_clock.Set(250);
        EditBoxItemTable items;
        const std::u16string text = ParseItemText(markup, items, 0, {}, -1, 0xF);
        VUITextFormat format;
        format.pEmotionSprite = &m_sprite;
        format.emotions = m_animations;
        format.pItems = &items;
        // The format holds pointers to the local table and the sprite, so the drawing has to
        // happen before this method returns.
        return m_rig.Frame([&] {
            EXPECT_TRUE(DrawFormattedText(m_font, 20, 20, text, format));
            m_font.Flush();
        });
    }

    // Each entry is the first frame, the number of frames and the tick at which each of them ends.
    // For the first entry, tick 15 is past 10 but before 20, which gives frame 0 + 1, green.
    const std::vector<VUIEmotionAnimation> m_animations{
        {0, 3, {10, 20, 30, 0}}, // 15 of 30: the second frame
        {2, 2, {0, 0, 0, 0}},    // no time at all: the first frame
        {3, 1, {5, 0, 0, 0}},
    };
    TestClock m_clock;
    V3DFTFont m_font;
    V2DSprite m_sprite;
};

TEST_F(Emotions, AnIconShowsTheFrameOfTheAnimationsTime)
{
    const image::Picture picture = Show(u"\uE000<0><0:0>");
    EXPECT_EQ(BoundsOfPixels(picture, IsColor(0, 255, 0)), (gpu::Rect{20, 20, 32, 32}));
    EXPECT_EQ(CountPixels(picture, IsColor(255, 0, 0)), 0);
}

TEST_F(Emotions, AnAnimationWithoutTimeShowsItsFirstFrame)
{
    // A whole icon has 12 * 12 = 144 pixels, so 100 leaves room for its edges.
    EXPECT_GT(CountPixels(Show(u"\uE000<0><0:1>"), IsColor(0, 0, 255)), 100);
}

TEST_F(Emotions, AnIconIndexOutsideTheTableShowsNothing)
{
    // The table has entries 0 to 2: one index lies below it, one just above it, and the last
    // markup has no number at all.
    for (const std::u16string_view markup : {u"\uE000<0><0:-1>", u"\uE000<0><0:3>", u"\uE000<0><x>"}) {
        const image::Picture picture = Show(markup);
        EXPECT_EQ(CountPixels(picture, testing::Not(IsColor(EngineRig::kBackground))), 0);
    }
}

TEST_F(Emotions, FitIconsAreAsWideAsAW)
{
    m_clock.Set(250);
    EditBoxItemTable items;
    const std::u16string text = ParseItemText(u"\uE000<0><0:2>", items, 0, {}, -1, 0xF);
    VUITextFormat format;
    format.pEmotionSprite = &m_sprite;
    format.emotions = m_animations;
    format.pItems = &items;
    format.bFitEmotions = true;
    // The text is a single icon marker without glyphs, so the font is not flushed here.
    const image::Picture picture = m_rig.Frame([&] { DrawFormattedText(m_font, 20, 20, text, format); });
    const gpu::Rect icon = BoundsOfPixels(picture, IsColor(255, 255, 0));
    EXPECT_NEAR(icon.right - icon.left, m_font.GetTextExtent(u"W").cx, 1);
}

} // namespace
