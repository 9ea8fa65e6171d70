/*
 * Lays out texts and checks their boxes, fill, centre, style and turn, alone and as members of a
 * group. The letters take shape in BuildFillMesh, so a changed text, size or style shows in the
 * boxes after the next build. The centre is what a text holds on to: rebuilding, lengthening and
 * turning keep it in place. A text has no handles, and a rectangle can move it but not resize it.
 * Expected sizes are mostly ranges or tolerances, since they depend on the font and on rounding.
 */
#include "TBFWEditorLib/graph/FWGlyphText.h"
#include "TBFWEditorLib/art/FWArtTilt.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "support/TBFWEditorLib/GraphGlyphs.h"
#include "support/TBFWEditorLib/Outlines.h"

#include <gmock/gmock.h>

#include <numbers>

namespace {

/// A text in the pinned font, laid out about the origin.
std::unique_ptr<FWGlyphText> MakeText(const char16_t* text, int size = 100, int style = 0)
{
    // Face, text, size and style are all set before the build, which turns them into letters; the
    // boxes are meaningful to the tests only after it.
    auto pText = std::make_unique<FWGlyphText>();
    pText->SetFace(u"Liberation Sans");
    pText->SetText(text);
    pText->SetSize(size);
    pText->SetStyle(style);
    AttachGraphFirework(*pText);
    pText->BuildFillMesh();
    return pText;
}

TEST(FWGlyphText, FillsItsLettersAndLeavesTheirHolesOpen)
{
    const auto pText = MakeText(u"O");
    const VRect box = pText->GetBoundingRect();
    // About a cell of 100: the letter is most of its height, centred where the glyph stands.
    EXPECT_GT(box.Height(), 50);
    EXPECT_LT(box.Height(), 100);
    EXPECT_EQ(pText->GetCenter(), (FWPoint{0, 0}));
    // GetRect lies 2 pixels outside the box of the letters on each side.
    EXPECT_EQ(pText->GetRect(), (VRect{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2}));

    const MeshRecord& fill = pText->GetFillMesh();
    // The centre of the O is its hole. The points 4 pixels in from the left and the top fall on
    // its stroke, and the corner of the box lies outside the round letter.
    EXPECT_FALSE(Covers(fill, 0, 0));
    EXPECT_TRUE(Covers(fill, box.left + 4, 0));
    EXPECT_TRUE(Covers(fill, 0, box.top + 4));
    EXPECT_FALSE(Covers(fill, box.left + 2, box.top + 2));

    // Two letters side by side, the second to the right of the first.
    const auto pPair = MakeText(u"OO");
    const VRect pairBox = pPair->GetBoundingRect();
    // The pair also holds the gap between the letters, so it is wider than two letters alone.
    EXPECT_GT(pairBox.Width(), 2 * box.Width());
    // Half a letter in from either end is the middle of an O, so both holes must be open.
    EXPECT_FALSE(Covers(pPair->GetFillMesh(), pairBox.left + box.Width() / 2, 0));
    EXPECT_FALSE(Covers(pPair->GetFillMesh(), pairBox.right - box.Width() / 2, 0));
    EXPECT_TRUE(Covers(pPair->GetFillMesh(), pairBox.right - 4, 0));
}

TEST(FWGlyphText, ANewTextIsDrawnWithTheChineseFontAndKeepsTheFaceItNames)
{
    FWGlyphText text;
    AttachGraphFirework(text);
    text.BuildFillMesh();
    // The face keeps the name it was given, whichever font draws the letters.
    EXPECT_EQ(text.GetFace(), VWString(u"宋体"));
    EXPECT_EQ(text.GetSize(), FWGlyphText::kDefaultSize);
    EXPECT_FALSE(text.GetFillMesh().aIndices.empty());
    // Four characters of a cell of 40 side by side.
    EXPECT_GT(text.GetBoundingRect().Width(), 3 * 30);
    EXPECT_LT(text.GetBoundingRect().Height(), 40);
}

TEST(FWGlyphText, AnEmptyTextEmptiesItsFillAndStaysWhereItWas)
{
    const auto pText = MakeText(u"O");
    pText->MoveCenterTo(50, 50);
    // A copy of the corners, so later changes to the text cannot alter what is compared.
    const auto corners = pText->GetCorners();
    pText->SetText(u"");
    EXPECT_TRUE(pText->CreateOutline()->GetContours().empty());
    // The mesh still holds the O until this build replaces it with nothing.
    pText->BuildFillMesh();
    EXPECT_TRUE(pText->GetFillMesh().aIndices.empty());
    EXPECT_EQ(pText->GetCorners(), corners);
}

TEST(FWGlyphText, ARebuildKeepsItsCentreAndItsCorners)
{
    const auto pText = MakeText(u"Taktorin", 40);
    pText->MoveCenterTo(-33, 17);
    const auto corners = pText->GetCorners();
    const FWPoint centre = pText->GetCenter();
    EXPECT_NEAR(centre.x, -33, 1);
    EXPECT_NEAR(centre.y, 17, 1);
    // Built twice, so that a shift of even one pixel per build would show in the corners.
    pText->BuildFillMesh();
    pText->BuildFillMesh();
    EXPECT_EQ(pText->GetCorners(), corners);

    // A longer text grows about the same centre.
    pText->SetText(u"Taktorin Taktorin");
    pText->BuildFillMesh();
    EXPECT_NEAR(pText->GetCenter().x, centre.x, 1);
    EXPECT_NEAR(pText->GetCenter().y, centre.y, 1);
    // The new text holds the old one twice and a space, so its width must be more than double the
    // distance between the old corners.
    EXPECT_GT(pText->GetBoundingRect().Width(), 2 * (corners[2].x - corners[1].x));
}

TEST(FWGlyphText, OnlyMovesWhenGivenARectangleOfItsOwnSize)
{
    const auto pText = MakeText(u"A");
    const VRect rect = pText->GetRect();
    // The size is unchanged, so this counts as a move of 5 pixels each way.
    pText->SetRect(rect.left + 5, rect.top + 5, rect.right + 5, rect.bottom + 5);
    EXPECT_EQ(pText->GetRect(), (VRect{rect.left + 5, rect.top + 5, rect.right + 5, rect.bottom + 5}));
    // A rectangle of another size is ignored altogether: neither the width nor the left edge
    // changes.
    pText->SetRect(0, 0, 400, 400);
    EXPECT_EQ(pText->GetRect().Width(), rect.Width());
    EXPECT_EQ(pText->GetRect().left, rect.left + 5);
    EXPECT_EQ(pText->GetHandleCount(), 0);
    // Without handles no point can hit one, and the answer is 0, since handles count from 1.
    EXPECT_EQ(pText->HitTestHandle(rect.left + 5, rect.top + 5), 0);
}

TEST(FWGlyphText, BoldAndItalicWidenTheLetters)
{
    const int regular = MakeText(u"l", 100, 0)->GetBoundingRect().Width();
    const int bold = MakeText(u"l", 100, FWGlyphText::kBold)->GetBoundingRect().Width();
    const int italic = MakeText(u"l", 100, FWGlyphText::kItalic)->GetBoundingRect().Width();
    const int both = MakeText(u"l", 100, FWGlyphText::kBold | FWGlyphText::kItalic)->GetBoundingRect().Width();
    EXPECT_GT(bold, regular);
    // A tall, narrow letter shows the slant best: its top leans sideways by far more than the
    // width a bold stroke adds.
    EXPECT_GT(italic, regular + 10);
    EXPECT_GT(both, italic);
}

TEST(FWGlyphText, TurnsItsCornersAndLettersAboutItsCentre)
{
    const auto pText = MakeText(u"II", 100);
    const VRect upright = pText->GetBoundingRect();
    // The text must be taller than wide, or swapping width and height in a quarter turn would
    // prove nothing.
    ASSERT_GT(upright.Height(), upright.Width());
    pText->SetAngle(std::numbers::pi / 2);
    const VRect turned = pText->GetBoundingRect();
    EXPECT_NEAR(turned.Width(), upright.Height(), 1);
    EXPECT_NEAR(turned.Height(), upright.Width(), 1);
    EXPECT_NEAR(pText->GetCenter().x, 0, 1);
    EXPECT_NEAR(pText->GetCenter().y, 0, 1);
    // The hit test uses the turned box: 2 pixels inside its left side hits, 2 above its top
    // misses.
    EXPECT_TRUE(pText->HitTest({turned.left + 2, 0}));
    EXPECT_FALSE(pText->HitTest({0, turned.top - 2}));

    // The outline is turned as well, not just the corners. Both are rounded to pixels, so they may
    // differ by 2.
    const VRect outline = GetOutlineBoundingRect(*pText->CreateOutline());
    EXPECT_NEAR(outline.Width(), turned.Width(), 2);
    EXPECT_NEAR(outline.Height(), turned.Height(), 2);
}

TEST(FWGlyphText, ItsStyleBendsTheLetters)
{
    const auto pText = MakeText(u"II", 100);
    const VRect upright = pText->GetBoundingRect();
    auto pTilt = std::make_unique<FWArtTilt>();
    // The text takes over the tilt, which bends the letters in the build that follows.
    pText->SetArt(std::move(pTilt));
    pText->BuildFillMesh();
    // Thirty degrees: the right end rises by tan 30° of the width against the left.
    EXPECT_GT(pText->GetBoundingRect().Height(), upright.Height() + upright.Width() / 2);
}

TEST(FWGlyphText, MovesWithItsGroupAndKeepsItsSizeWhenTheGroupIsResized)
{
    // Every shift from 40 left to 40 right is tried, because placing by fractions can lose a pixel
    // at some offsets only. One pixel lost would also change the member's size, and the text would
    // then refuse to move.
    for (int dx = -40; dx <= 40; ++dx) {
        FWGlyphComposite group;
        auto pText = MakeText(u"Ab", 30);
        pText->MoveCenterTo(-17, 3);
        // The group takes ownership below, so this pointer is good only as long as the group
        // lives.
        FWGlyphText* const pMember = pText.get();
        group.AddTail(std::move(pText));
        group.AddTail(MakeRectangle({-60, -21, 20, 40}));
        group.RecalcLayout();
        const VRect before = pMember->GetRect();
        const VRect box = group.GetRect();
        group.SetRect(box.left + dx, box.top, box.right + dx, box.bottom);
        EXPECT_EQ(pMember->GetRect(), (VRect{before.left + dx, before.top, before.right + dx, before.bottom})) << dx;
    }

    FWGlyphComposite group;
    auto pText = MakeText(u"Ab", 30);
    FWGlyphText* const pMember = pText.get();
    group.AddTail(std::move(pText));
    group.AddTail(MakeRectangle({-60, -21, 20, 40}));
    group.RecalcLayout();
    const VRect before = pMember->GetRect();
    // The new box is larger both ways. Scaled by its fractions, the text would get a rectangle of
    // another size, which it ignores, so it stays exactly where it was.
    group.SetRect(-60, -21, 100, 99);
    EXPECT_EQ(pMember->GetRect(), before);
}

} // namespace
