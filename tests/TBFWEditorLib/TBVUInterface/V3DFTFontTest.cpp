/*
 * Tests V3DFTFont, which measures text, renders characters into cells on texture pages and draws
 * them from there. The pixel tests give the font a device, while the cache tests leave it null and
 * read the counts of renders, pages and cached characters. Those counts depend on the order of
 * calls: TextOut takes a cell for each new character and Flush ends a frame, by which unused cells
 * grow older. The fixture supplies the font, a second one straight from the font driver to compare
 * with, and texts of distinct characters. The last test shares one font between three threads.
 */
#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "platform/font/Font.h"
#include "platform/os/FileSystem.h"
#include "support/TBFWEditorLib/UIHost.h"
#include "support/engine/TexturingTest.h"

#include <atomic>
#include <thread>

namespace {

const auto kIsRed = IsColor(255, 0, 0);

class FontWithCache : public TexturingTest {
protected:
    FontWithCache() : TexturingTest(320, 120) {}

    /// At a size whose cells are so big that a page holds only a few of them.
    std::unique_ptr<V3DFTFont> Make(int iPointSize, V3DDevice* pDevice = nullptr)
    {
        auto pFont = std::make_unique<V3DFTFont>(pDevice);
        EXPECT_TRUE(pFont->Create(iPointSize, UIHost::FontFile().c_str(), 0, 0, 0, u"SimSun"));
        return pFont;
    }

    /// The driver's own answer, from the same file at the same size.
    static std::unique_ptr<font::Font> Driver(int iPointSize)
    {
        const std::optional<std::string> bytes = os::ReadWholeFile(UIHost::FontFile());
        return font::Font::OpenFile({bytes->begin(), bytes->end()}, font::Size::TenthsOfPoint(iPointSize));
    }

    // A cell is one pixel larger each way than the largest glyph, and cells cut off by the page
    // edge do not count. On a page of side 256, glyphs of up to 49 x 59 would give 5 * 4 = 20
    // cells.
    static int CellsPerPage(const V3DFTFont& font)
    {
        return (V3DFTFont::kPageSide / (font.GetMaxWidth() + 1)) * (V3DFTFont::kPageSide / (font.GetMaxHeight() + 1));
    }

    /// Characters that are all different and all in the font.
    static std::u16string Distinct(int count, char16_t first = u'一')
    {
        std::u16string text;
        for (int at = 0; at < count; ++at)
            text += static_cast<char16_t>(first + at);
        return text;
    }
};

TEST_F(FontWithCache, MeasuresWithTheDriversAdvances)
{
    const auto pFont = Make(120);
    const auto pDriver = Driver(120);
    const int expected = pDriver->Measure(u'中')->advance + pDriver->Measure(u'a')->advance;
    EXPECT_EQ(pFont->GetTextExtent(u"中a").cx, expected);
    // The count of 2 leaves out the third character, and so does the embedded null in the next
    // check, although that view is four characters long.
    EXPECT_EQ(pFont->GetTextExtent(u"中a字", 2).cx, expected);
    EXPECT_EQ(pFont->GetTextExtent(std::u16string_view(u"中a\0字", 4)).cx, expected);
    EXPECT_EQ(pFont->GetTextExtent(u"中").cy, pFont->GetMaxHeight());
    EXPECT_EQ(pFont->GetRenderCount(), 0) << "measuring renders nothing";
}

TEST_F(FontWithCache, HandsTheFaceToTheDriver)
{
    // The system's Chinese font is a collection of a proportional face and a monospaced one.
    V3DFTFont font(nullptr);
    // The fifth argument picks the second face of the collection. Equal widths of i and W tell
    // that the monospaced face is really in use.
    ASSERT_TRUE(font.Create(120, UIHost::FontFile().c_str(), 0, 0, 1, u"WenQuanYi Micro Hei Mono"));
    EXPECT_EQ(font.GetTextExtent(u"i").cx, font.GetTextExtent(u"W").cx);
    // SetPointSize takes whole points, where Create takes tenths. The face has to be kept when the
    // font is made again.
    ASSERT_TRUE(font.SetPointSize(20));
    EXPECT_EQ(font.GetTextExtent(u"i").cx, font.GetTextExtent(u"W").cx) << "the same face at another size";

    const auto pProportional = Make(120);
    EXPECT_LT(pProportional->GetTextExtent(u"i").cx, pProportional->GetTextExtent(u"W").cx);
}

TEST_F(FontWithCache, DrawsTextInItsColourWhereThePenIs)
{
    const auto pFont = Make(200, &Device());
    const image::Picture picture = m_rig.Frame([&] {
        pFont->TextOut(40, 30, u"汉字", kRed);
        pFont->Flush();
    });
    const gpu::Rect ink = BoundsOfPixels(picture, kIsRed);
    EXPECT_GT(CountPixels(picture, kIsRed), 50);
    EXPECT_GE(ink.left, 40);
    EXPECT_GE(ink.top, 30);
    // One pixel is allowed beyond the measured box, for smoothed edges.
    EXPECT_LE(ink.right, 40 + pFont->GetTextExtent(u"汉字").cx + 1);
    EXPECT_LE(ink.bottom, 30 + pFont->GetMaxHeight() + 1);
}

TEST_F(FontWithCache, ClippedTextStaysInsideItsRectangle)
{
    const auto pFont = Make(200, &Device());
    // The rectangle is smaller than the text on all sides, so each of its edges has something to
    // cut.
    const VRect clip{50, 35, 70, 45};
    const image::Picture picture = m_rig.Frame([&] {
        pFont->TextOutClipped(40, 30, u"汉字汉字", clip, kRed);
        pFont->Flush();
    });
    const gpu::Rect ink = BoundsOfPixels(picture, kIsRed);
    EXPECT_GT(CountPixels(picture, kIsRed), 10);
    EXPECT_GE(ink.left, clip.left);
    EXPECT_GE(ink.top, clip.top);
    EXPECT_LE(ink.right, clip.right);
    EXPECT_LE(ink.bottom, clip.bottom);
}

TEST_F(FontWithCache, AShadowFallsBelowAndRightOfTheGlyphs)
{
    const auto pFont = Make(200, &Device());
    const image::Picture plain = m_rig.Frame([&] {
        pFont->TextOut(40, 30, u"汉", kColorWhite);
        pFont->Flush();
    });
    const image::Picture shadowed = m_rig.Frame([&] {
        pFont->TextOut(40, 30, u"汉", kColorWhite, true, kColorBlack);
        pFont->Flush();
    });
    // Matches nearly black pixels. The plain picture has none, so whatever matches in the other
    // picture belongs to the shadow.
    const auto kIsDark = IsColor(0, 0, 0, {}, 40);
    EXPECT_EQ(CountPixels(plain, kIsDark), 0);
    const gpu::Rect glyph = BoundsOfPixels(plain, IsColor(255, 255, 255));
    const gpu::Rect shadow = BoundsOfPixels(shadowed, kIsDark);
    EXPECT_GT(CountPixels(shadowed, kIsDark), 5);
    EXPECT_GT(shadow.right, glyph.right - 1);
    EXPECT_GT(shadow.bottom, glyph.bottom - 1);
}

TEST_F(FontWithCache, AnOutlinedFontRimsItsGlyphsInBlack)
{
    V3DFTFont font(&Device());
    // The fourth argument turns the outline on. The rim must then stick out beyond the white of
    // the glyph on all four sides.
    ASSERT_TRUE(font.Create(200, UIHost::FontFile().c_str(), 0, 1, 0, {}));
    const image::Picture picture = m_rig.Frame([&] {
        font.TextOut(40, 30, u"汉", kColorWhite);
        font.Flush();
    });
    const gpu::Rect glyph = BoundsOfPixels(picture, IsColor(255, 255, 255));
    const gpu::Rect rim = BoundsOfPixels(picture, IsColor(0, 0, 0, {}, 40));
    EXPECT_GT(CountPixels(picture, IsColor(0, 0, 0, {}, 40)), 20);
    EXPECT_LT(rim.left, glyph.left);
    EXPECT_LT(rim.top, glyph.top);
    EXPECT_GT(rim.right, glyph.right);
    EXPECT_GT(rim.bottom, glyph.bottom);
}

TEST_F(FontWithCache, RendersACharacterOnceAndThenDrawsItFromItsCell)
{
    const auto pFont = Make(120, &Device());
    for (int frame = 0; frame < 3; ++frame) {
        pFont->TextOut(0, 0, u"字字字", kRed);
        pFont->Flush();
    }
    // Nine uses over three frames, but a single render and a single cached character.
    EXPECT_EQ(pFont->GetRenderCount(), 1);
    EXPECT_EQ(pFont->GetCachedCount(), 1);
}

TEST_F(FontWithCache, AFullPageWhoseStampsNeverAdvanceGetsANewPage)
{
    const auto pFont = Make(360);
    const int cells = CellsPerPage(*pFont);
    ASSERT_GT(cells, 0);
    // This fills the first page to its last cell. No Flush follows, so no cell grows old and the
    // next new character can only go to a second page.
    pFont->TextOut(0, 0, Distinct(cells), kRed);
    EXPECT_EQ(pFont->GetPageCount(), 1);
    pFont->TextOut(0, 0, Distinct(1, u'人'), kRed);
    EXPECT_EQ(pFont->GetPageCount(), 2);
}

TEST_F(FontWithCache, ACellIsUsedAgainOnlyAfterMoreThanAHundredFramesWithoutUse)
{
    // The two counts lie on either side of the limit. After 100 frames the cells are still kept,
    // so there are 2 pages and cells + 1 characters; after 101 the new character replaces an old
    // one, so there is 1 page and still cells characters.
    for (const int frames : {100, 101}) {
        const auto pFont = Make(360);
        const int cells = CellsPerPage(*pFont);
        pFont->TextOut(0, 0, Distinct(cells), kRed);
        for (int frame = 0; frame < frames; ++frame)
            pFont->Flush();
        pFont->TextOut(0, 0, Distinct(1, u'人'), kRed);
        EXPECT_EQ(pFont->GetPageCount(), frames > V3DFTFont::kCellLifetime ? 1 : 2) << frames;
        EXPECT_EQ(pFont->GetCachedCount(), cells + (frames > V3DFTFont::kCellLifetime ? 0 : 1)) << frames;
    }
}

TEST_F(FontWithCache, ACharacterThatLostItsCellIsRenderedAgain)
{
    const auto pFont = Make(360);
    const int cells = CellsPerPage(*pFont);
    pFont->TextOut(0, 0, Distinct(cells), kRed);
    // Runs once more than the lifetime, since a cell can be taken only when its age is greater
    // than that.
    for (int frame = 0; frame <= V3DFTFont::kCellLifetime; ++frame)
        pFont->Flush();
    pFont->TextOut(0, 0, Distinct(1, u'人'), kRed); // takes the first cell, of '一'
    const int rendered = pFont->GetRenderCount();
    // This character has lost its cell and takes another old one. It must not take the cell of the
    // character drawn just before, or the last check would count a second render.
    pFont->TextOut(0, 0, Distinct(1, u'一'), kRed);
    EXPECT_EQ(pFont->GetRenderCount(), rendered + 1);
    pFont->TextOut(0, 0, Distinct(1, u'人'), kRed);
    EXPECT_EQ(pFont->GetRenderCount(), rendered + 1) << "a character in use keeps its cell";
}

TEST_F(FontWithCache, AGlyphTooBigForAPageFailsTheFont)
{
    V3DFTFont font(nullptr);
    // At 120 points a glyph is larger than a page, so Create fails before any page is made.
    EXPECT_FALSE(font.Create(1200, UIHost::FontFile().c_str(), 0, 0, 0, {}));
    EXPECT_EQ(font.GetPageCount(), 0);
}

TEST_F(FontWithCache, AMissingFileIsReportedAtItsLine)
{
    V3DFTFont font(nullptr);
    EXPECT_FALSE(font.Create(120, "/nowhere/font.ttf", 0, 0, 0, {}));
    // The report names the font file that was asked for, not a source file.
    EXPECT_TRUE(m_log.Contains("Error occurs at line 44 in /nowhere/font.ttf.")) << m_log.Text();
}

TEST_F(FontWithCache, ThePointSizeChangesOnlyWhenItDiffers)
{
    const auto pFont = Make(90);
    pFont->TextOut(0, 0, u"字", kRed);
    const int height = pFont->GetMaxHeight();
    // 9.0 points equal the 90 tenths the font was made with, so the cached character survives. At
    // 18.0 the glyphs no longer fit their size, and the cache starts empty.
    EXPECT_TRUE(pFont->SetPointSize(9.0f));
    EXPECT_EQ(pFont->GetCachedCount(), 1) << "nothing was made again";
    EXPECT_TRUE(pFont->SetPointSize(18.0f));
    EXPECT_EQ(pFont->GetPointSize(), 180);
    EXPECT_EQ(pFont->GetCachedCount(), 0);
    EXPECT_GT(pFont->GetMaxHeight(), height);
}

} // namespace

namespace {

TEST(FontThreads, ThreadsShareOneFont)
{
    V3DFTFont font(nullptr);
    ASSERT_TRUE(font.Create(120, UIHost::FontFile().c_str(), 0, 0, 0, {}));
    // Taken before the threads start, so that it serves as the undisturbed value.
    const int expected = font.GetTextExtent(u"中文").cx;
    std::atomic<int> wrongExtents = 0;
    std::thread writer([&] {
        for (int round = 0; round < 200; ++round)
            font.TextOut(0, 0, u"一二三四五六七八九十", kColorWhite, round % 2 == 0);
    });
    std::thread measurer([&] {
        for (int round = 0; round < 200; ++round)
            wrongExtents += font.GetTextExtent(u"中文").cx != expected;
    });
    // Flushing here runs against the drawing and the measuring, so all three calls work on the
    // font at the same time.
    for (int round = 0; round < 200; ++round)
        font.Flush();
    writer.join();
    measurer.join();
    EXPECT_EQ(wrongExtents, 0);
    // The ten drawn characters are cached once each, however the threads interleave. The two that
    // are only measured take no cells. Both threads have to be joined before this is read.
    EXPECT_EQ(font.GetCachedCount(), 10);
}

} // namespace
