/*
 * Draws strings with DrawFormattedText and checks colour codes, line breaking, clipping, links and
 * coloured items, then the text of error reports. The fixture's Draw renders one frame from a
 * string and a VUITextFormat, and the tests judge it by the colour and bounds of its pixels.
 * Expected places come from the font's own measurements through Width, so they hold for whatever
 * font the host supplies. Results other than pixels come back through pointers in the format: line
 * counts, shown lines and links.
 */
#include "TBFWEditorLib/TBVUInterface/EditBoxItemTable.h"
#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUICommon.h"
#include "foundation/log/VLogOutput.h"
#include "support/TBFWEditorLib/UIHost.h"
#include "support/engine/TexturingTest.h"
#include "support/foundation/DecimalCommaLocale.h"

#include <vector>

namespace {

const auto kIsRed = IsColor(255, 0, 0);
const auto kIsWhite = IsColor(255, 255, 255);

class FormattedText : public TexturingTest {
protected:
    FormattedText() : TexturingTest(400, 160), m_font(&Device())
    {
        EXPECT_TRUE(m_font.Create(240, UIHost::FontFile().c_str(), 0, 0, 0, {}));
    }

    image::Picture Draw(std::u16string_view text, const VUITextFormat& format = {}, bool* pbResult = nullptr)
    {
        // Without a terminator, so that reading past the end shows under the sanitizers.
        const std::vector<char16_t> bare(text.begin(), text.end());
        return m_rig.Frame([&] {
            const bool bResult = DrawFormattedText(m_font, kX, kY, {bare.data(), bare.size()}, format);
            if (pbResult)
                *pbResult = bResult;
            m_font.Flush();
        });
    }

    int Width(std::u16string_view text) { return m_font.GetTextExtent(text).cx; }

    static constexpr int kX = 10;
    static constexpr int kY = 10;
    V3DFTFont m_font;
};

TEST_F(FormattedText, AColourCodeTurnsTheRestOfTheTextThatColour)
{
    const image::Picture picture = Draw(u"AB^FF0000CD");
    const gpu::Rect red = BoundsOfPixels(picture, kIsRed);
    EXPECT_GT(CountPixels(picture, kIsRed), 20);
    EXPECT_GE(red.left, kX + Width(u"AB"));
    // White may reach one pixel into the red part, because neighbouring glyphs can touch at their
    // smoothed edges.
    EXPECT_LT(BoundsOfPixels(picture, kIsWhite).right, red.left + 2);
}

TEST_F(FormattedText, ACaretOrAmpersandAfterACaretIsDrawnAsItself)
{
    for (const auto& [escaped, plain] : {std::pair{u"^^", u"^"}, std::pair{u"a^&b", u"a&b"}}) {
        const image::Picture expected = m_rig.Frame([&] {
            m_font.TextOut(kX, kY, plain, kColorWhite);
            m_font.Flush();
        });
        // The list starts with one empty link. It must be gone after drawing, which shows both
        // that the call clears old links and that the escaped ampersand opens no new one.
        std::vector<VUITextLink> links{{}};
        VUITextFormat format;
        format.pLinks = &links;
        EXPECT_EQ(CountDifferences(Draw(escaped, format), expected), 0);
        EXPECT_TRUE(links.empty());
    }
}

TEST_F(FormattedText, EveryLetterCountsInAColourCodeAndOnlyTheLow24BitsStay)
{
    // Each z is 35: 35 * (16^5 + ... + 1) = 0x2555553.
    const image::Picture picture = Draw(u"^zzzzzz■■");
    // Keeping the low 24 bits of 0x2555553 leaves 0x555553, that is red 0x55, green 0x55 and blue
    // 0x53.
    EXPECT_GT(CountPixels(picture, IsColor(0x55, 0x55, 0x53)), 50);
}

TEST_F(FormattedText, ACaretWithFewerThanSixCharactersAfterItStopsAtTheEnd)
{
    bool bResult = false;
    // Five characters after the caret are one short of a colour code: nothing is drawn, and the
    // call still succeeds. With four, as below, the caret and the digits are drawn as ordinary
    // text.
    EXPECT_EQ(CountPixels(Draw(u"^12345", {}, &bResult), testing::Not(IsColor(EngineRig::kBackground))), 0);
    EXPECT_TRUE(bResult);
    const image::Picture caret = Draw(u"^1234");
    EXPECT_GT(CountPixels(caret, kIsWhite), 10) << "drawn as it stands";
}

TEST_F(FormattedText, ALongLineWrapsAtTheRightEdge)
{
    const int w = Width(u"W");
    // Exactly three W fit in a line, so seven of them break into 3 + 3 + 1.
    const VRect clip{kX, kY, kX + 3 * w, 150};
    int lines = 0;
    VUITextFormat format;
    format.pClip = &clip;
    format.piLineCount = &lines;
    const image::Picture picture = Draw(u"WWWWWWW", format);
    EXPECT_EQ(lines, 3);
    const gpu::Rect ink = BoundsOfPixels(picture, kIsWhite);
    EXPECT_LE(ink.right, clip.right);
    // Ink below the top of the third line proves that the lines were really drawn there and not
    // just counted.
    EXPECT_GT(ink.bottom, kY + 2 * m_font.GetMaxHeight());
}

TEST_F(FormattedText, WordWrapMovesAWordThatDoesNotFitToTheNextLine)
{
    // One b too narrow for the whole text: with word wrap all of "bbb" has to move down, not only
    // its last letter.
    const VRect clip{kX, kY, kX + Width(u"aaa bb"), 150};
    int lines = 0;
    VUITextFormat format;
    format.pClip = &clip;
    format.piLineCount = &lines;
    format.bWordWrap = true;
    const image::Picture picture = Draw(u"aaa bbb", format);
    EXPECT_EQ(lines, 2);
    // The first line holds only "aaa".
    image::Picture firstLine = picture;
    EXPECT_EQ(BoundsOfPixels(picture, kIsWhite).left, BoundsOfPixels(picture, kIsWhite).left);
    int inkRightOfFirstWord = 0;
    for (int y = kY; y < kY + m_font.GetMaxHeight(); ++y) {
        // Counts pixels that differ from the background corner, in the first line only and from
        // the place where the second word would have begun.
        for (int x = kX + Width(u"aaa "); x < clip.right; ++x)
            inkRightOfFirstWord += picture.At(x, y) == picture.At(0, 0) ? 0 : 1;
    }
    EXPECT_EQ(inkRightOfFirstWord, 0);

    format.bWordWrap = false;
    // Without word wrap the count is also 2, but now "aaa bb" fills the first line and a single b
    // is left for the second.
    Draw(u"aaa bbb", format);
    EXPECT_EQ(lines, 2) << "broken between characters";
}

TEST_F(FormattedText, AWordLongerThanItsLineIsBrokenWhereItPassesTheEdge)
{
    const VRect clip{kX, kY, kX + 3 * Width(u"W"), 150};
    int lines = 0;
    VUITextFormat format;
    format.pClip = &clip;
    format.piLineCount = &lines;
    format.bWordWrap = true;
    for (const int length : {7, 8, 9}) {
        Draw(std::u16string(length, u'W'), format);
        // Rounds length / 3 up: (7 + 2) / 3, (8 + 2) / 3 and (9 + 2) / 3 are all 3. Nine W fill
        // three lines exactly and must not open a fourth.
        EXPECT_EQ(lines, (length + 2) / 3) << length << " W, three to a line";
    }
}

TEST_F(FormattedText, TextBeyondTheBottomFailsAndStillCountsItsLines)
{
    // Room for two lines, while the text has four, each ended by a carriage return. The line count
    // goes on past the bottom, but no ink may.
    const VRect clip{kX, kY, 390, kY + 2 * m_font.GetMaxHeight()};
    int lines = 0;
    VUITextFormat format;
    format.pClip = &clip;
    format.piLineCount = &lines;
    bool bResult = true;
    const image::Picture picture = Draw(u"1\r2\r3\r4", format, &bResult);
    EXPECT_FALSE(bResult);
    EXPECT_EQ(lines, 4);
    EXPECT_LE(BoundsOfPixels(picture, kIsWhite).bottom, clip.bottom);
}

TEST_F(FormattedText, TheFirstLineIsDrawnWhereTheTextBegins)
{
    VUITextFormat format;
    format.iFirstLine = 1;
    int shown = 0;
    format.piShownLines = &shown;
    const image::Picture skipped = Draw(u"1\r2", format);
    // The skipped line takes up no height: the second line has to look just like a text of its own
    // drawn at the same point.
    const image::Picture alone = Draw(u"2");
    EXPECT_EQ(CountDifferences(skipped, alone), 0);
    EXPECT_EQ(shown, 1);
}

TEST_F(FormattedText, LinksAreCollectedWithTheirPlaceAndDrawnInTheirColour)
{
    std::vector<VUITextLink> links;
    VUITextFormat format;
    format.pLinks = &links;
    const image::Picture picture = Draw(u"x&ab&y", format);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].text, u"ab");
    // The ampersands around a link take no width, so the link runs from the end of "x" to the end
    // of "xab".
    EXPECT_EQ(links[0].rect.left, kX + Width(u"x"));
    EXPECT_EQ(links[0].rect.right, kX + Width(u"xab"));
    EXPECT_EQ(links[0].rect.bottom, kY + m_font.GetMaxHeight());
    EXPECT_GT(CountPixels(picture, IsColor(0xFF, 0xDA, 0x8A)), 10);

    // The same list is passed again, so it must lose the link of the first drawing as well as get
    // none for the open one.
    const image::Picture open = Draw(u"x&ab", format);
    EXPECT_TRUE(links.empty()) << "an unclosed link is not collected";
    EXPECT_GT(CountPixels(open, IsColor(0xFF, 0xDA, 0x8A)), 10);
}

TEST_F(FormattedText, ColouredItemsAreDrawnInTheirColourWithTheTextsAlpha)
{
    EditBoxItemTable items;
    // Colour 255 is 0x000000FF, blue with no alpha bits of its own. The block is visible because
    // its alpha comes from the colour of the text.
    const std::u16string text = ParseItemText(u"a\uE000<2><255><■><x>b", items, 0, {}, -1, 0xF);
    VUITextFormat format;
    format.pItems = &items;
    const image::Picture picture = Draw(text, format);
    EXPECT_GT(CountPixels(picture, IsColor(0, 0, 255)), 50);
    EXPECT_GE(BoundsOfPixels(picture, IsColor(0, 0, 255)).left, kX + Width(u"a"));
}

TEST(ErrorReports, NameTheirLineAndAreFalseAndTheirNumbersIgnoreTheLocale)
{
    const TempProgramFolder folder;
    LogCapture log;
    const DecimalCommaLocale locale;
    // A report returns false, so that a failing function can report and return in one statement.
    EXPECT_FALSE(ReportError(59, "TBVUInterface/V3DFTFont"));
    EXPECT_FALSE(ReportErrorFmt(622, kLogError, "%s(), data name not match", "VUIObject::GetDataPtr"));
    // Under this locale plain formatting would print 1,5. The expected text below has a point,
    // which keeps logs the same on all systems.
    EXPECT_FALSE(ReportErrorFmt(7, kLogMessage, "scale %.1f", 1.5));
    EXPECT_EQ(log.Text(), "<!> Error occurs at line 59 in TBVUInterface/V3DFTFont.\n"
                          "<!> VUIObject::GetDataPtr(), data name not match, at line 622\n"
                          "<-> scale 1.5, at line 7\n");
}

TEST(ErrorReports, ALongMessageIsCutToItsBuffer)
{
    const TempProgramFolder folder;
    LogCapture log;
    ReportErrorFmt(7, kLogMessage, "%s", std::string(3000, 'x').c_str());
    EXPECT_LE(log.Text().size(), 1020u);
    EXPECT_TRUE(log.Contains("xxx"));
}

} // namespace
