/*
 * Drives the board dialog through window clicks, keys and drawn frames. Input is checked by its
 * effect on the glyph list, drawing by reading pixels of a captured picture at offsets from the
 * cross, which marks the world origin. At scale 1 one world unit is one pixel, so world
 * coordinates can be added straight to the cross's position.
 */
#include "BoardDialog.h"

namespace {

TEST_F(BoardDialog, ItsInnerRectangleIsTheBoardAndTheWindowsMouseAndKeysReachTheState)
{
    EXPECT_EQ(m_board.GetBoardRect(), (VRect{108, 58, 493, 342}));
    FWGlyph& square = AddSquare(-10, -10, 20);
    // The window point (300, 200) falls inside the square laid round the world origin.
    m_host.Click(300, 200);
    EXPECT_EQ(m_glyphs.GetSelectedCount(), 1);
    const FWPoint before = square.GetCenter();
    // The down arrow with a repeat count of 3 moves the selection by 6.
    m_host.UI().OnWindowMessage(kVUIKeyDown, 40, 3);
    EXPECT_EQ(square.GetCenter().y, before.y + 6);
    m_host.Click(450, 300);
    EXPECT_EQ(m_glyphs.GetSelectedCount(), 0);
}

TEST_F(BoardDialog, DrawsTheCrossAndAGridOfFiveWorldUnitsWhenTheGridIsOn)
{
    m_glyphs.SetScale(1.0f);
    const image::Picture picture = Frame();
    SavePng(picture, "BoardGrid");
    for (const int x : {kCrossX - 1, kCrossX, kCrossX + 1})
        EXPECT_TRUE(RedAt(picture, x, kAwayY)) << x;
    for (const int y : {kCrossY - 1, kCrossY, kCrossY + 1})
        EXPECT_TRUE(RedAt(picture, kAwayX, y)) << y;
    // Lines 5 pixels apart out to the board's edges: 38 of them on each side of the cross.
    for (const std::vector<int>& gaps : {GapsRight(picture), GapsLeft(picture)}) {
        // The board is 385 pixels wide, so about 192 lie on each side of the cross: 38 steps of 5
        // reach 190.
        EXPECT_EQ(gaps.size(), 38u);
        EXPECT_EQ(std::ranges::count(gaps, 5), std::ssize(gaps));
    }
    // The sampled column must lie between two vertical grid lines, or every row would count as
    // green. Of the 142 rows on each side, 142 / 5 gives 28 lines.
    int rows = 0;
    for (int y = kBoardTop + 1; y < kBoardBottom; ++y)
        rows += GreenAt(picture, kAwayX + 2, y) ? 1 : 0;
    EXPECT_EQ(rows, 2 * 28) << "lines above and below the cross, 5 pixels apart";

    // Turning the grid off takes the cross away too, unlike a scale out of range, which leaves the
    // cross.
    m_pView->ShowGrid(false);
    const image::Picture plain = Frame();
    for (const int x : {kCrossX, kCrossX + 5})
        EXPECT_FALSE(RedAt(plain, x, kAwayY) || GreenAt(plain, x, kAwayY)) << x;
}

TEST_F(BoardDialog, ShowsTheGridUnderTheGreyFillsAndTheSelectedGlyphsWhiteHandles)
{
    m_glyphs.SetScale(1.0f);
    AddSquare(-60, -60, 40);
    AddSquare(20, 20, 40);
    m_host.Click(kCrossX - 39, kCrossY - 39);
    ASSERT_EQ(m_glyphs.GetSelectedCount(), 1);
    const image::Picture picture = Frame();
    SavePng(picture, "BoardWithGlyphs");

    // The fills are a half-clear grey over the bluish board, which halves its tint. Grid columns lie 5 pixels apart
    // from the cross; these points fall between them.
    const auto blueness = [&picture](int x, int y) {
        const std::uint32_t pixel = picture.At(x, y);
        return static_cast<int>(pixel & 0xFF) - static_cast<int>((pixel >> 16) & 0xFF);
    };
    const int bare = blueness(kCrossX + 83, kCrossY + 83);
    // With a weaker tint the half would be lost in the tolerance of 1.5 used below.
    ASSERT_GE(bare, 10);
    EXPECT_NEAR(blueness(kCrossX - 37, kCrossY - 37), bare / 2.0, 1.5) << "inside the selected square";
    EXPECT_NEAR(blueness(kCrossX + 43, kCrossY + 43), bare / 2.0, 1.5) << "inside the other square";
    EXPECT_TRUE(GreenColumn(picture, kCrossX - 100));
    // The selected square's corner handle, and none on the other square.
    EXPECT_THAT(picture.At(kCrossX - 59, kCrossY - 60), IsColor(kColorWhite));
    EXPECT_THAT(picture.At(kCrossX + 21, kCrossY + 20), testing::Not(IsColor(kColorWhite)));
}

TEST_F(BoardDialog, AScaleOfTwoPutsLinesTwoAndThreePixelsApart)
{
    m_glyphs.SetScale(2.0f);
    const image::Picture picture = Frame();
    const std::vector<int> gaps = GapsRight(picture);
    // A floor on the count keeps the loop below from passing on a nearly empty list.
    ASSERT_GT(gaps.size(), 70u) << testing::PrintToString(gaps);
    // Lines stand 5 / 2 = 2.5 pixels apart, so whole-pixel gaps alternate between 2 and 3 and two
    // neighbours sum to 5.
    for (std::size_t i = 2; i < gaps.size(); ++i) {
        EXPECT_EQ(gaps[i] + gaps[i - 1], 5) << i;
        EXPECT_TRUE(gaps[i] == 2 || gaps[i] == 3) << i;
    }
}

TEST_F(BoardDialog, AScaleThatGivesNoStepOfAPixelOrMoreDrawsOnlyTheCross)
{
    for (const float scale :
         {0.0f, -1.0f, 10.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        m_glyphs.SetScale(scale);
        const image::Picture picture = Frame();
        EXPECT_TRUE(RedAt(picture, kCrossX, kAwayY)) << scale;
        EXPECT_EQ(GapsRight(picture).size() + GapsLeft(picture).size(), 0u) << scale;
    }
}

} // namespace
