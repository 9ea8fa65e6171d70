/*
 * Checks the glyph that stands for a single firework on the board, together with what the glyph
 * base class does for all glyphs: filling outlines, testing handles and holding the attached
 * firework. The point glyph keeps a square, and its layout rectangle is that square with two
 * pixels added on each side. Small subclasses supply a handle or an outline, since the point glyph
 * has neither. The rest covers sending the firework to its place and the stored byte layout.
 */
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"
#include "support/TBFWEditorLib/BareFirework.h"
#include "support/TBFWEditorLib/Outlines.h"
#include "support/foundation/ByteBuilder.h"

#include <gmock/gmock.h>

namespace {

std::unique_ptr<FWGlyphFirework> MakePoint(const VRect& square)
{
    auto pPoint = std::make_unique<FWGlyphFirework>();
    pPoint->SetSquare(square);
    pPoint->Attach(std::make_unique<BareFirework>(), u"效果1");
    return pPoint;
}

/// A glyph with one handle at (10, 10), to try what every glyph does with its handles.
class OneHandle : public FWGlyphFirework {
public:
    int GetHandleCount() const override { return 1; }
    FWPoint GetHandlePoint(int /*handle*/) const override { return {10, 10}; }
    // The point glyph answers these two calls as having no handle, so the base versions are called
    // by name.
    VRect GetHandleRect(int handle) const override { return FWGlyph::GetHandleRect(handle); }
    int HitTestHandle(int x, int y) const override { return FWGlyph::HitTestHandle(x, y); }
};

/// A glyph whose outline is a square of side 10 at the origin, while it has one.
class Square : public FWGlyphFirework {
public:
    std::unique_ptr<CharOutline> CreateOutline() const override
    {
        // No outline at all and an outline without contours are different cases: the first keeps
        // the old fill, the second empties it.
        if (!bHasOutline)
            return nullptr;
        auto pOutline = std::make_unique<CharOutline>();
        if (bHasContour)
            pOutline->AppendContour(MakeSquare(0, 0, 10));
        return pOutline;
    }

    bool bHasOutline = true;
    bool bHasContour = true;
};

TEST(FWGlyph, FillsItsOutlineKeepsTheFillWhileItHasNoneAndEmptiesItForAnEmptyOne)
{
    Square square;
    EXPECT_TRUE(square.GetFillMesh().aIndices.empty());
    square.BuildFillMesh();
    // Six indices are the two triangles that cover the square.
    EXPECT_EQ(square.GetFillMesh().aIndices.size(), 6u);
    EXPECT_TRUE(Covers(square.GetFillMesh(), 5, 5));
    EXPECT_FALSE(Covers(square.GetFillMesh(), 11, 5));

    square.bHasOutline = false;
    square.BuildFillMesh();
    EXPECT_EQ(square.GetFillMesh().aIndices.size(), 6u);

    square.bHasOutline = true;
    square.bHasContour = false;
    square.BuildFillMesh();
    EXPECT_TRUE(square.GetFillMesh().aIndices.empty());
}

TEST(FWGlyphFirework, IsLaidOutByItsSquareWithTwoPixelsAround)
{
    const auto pPoint = MakePoint({-8, -2, 8, 2});
    EXPECT_EQ(pPoint->GetRect(), (VRect{-10, -4, 10, 4}));
    EXPECT_EQ(pPoint->GetBoundingRect(), (VRect{-8, -2, 8, 2}));

    pPoint->MoveCenterTo(5, 5);
    // The layout rectangle is 20 by 8, so its corner lies 10 and 4 before the centre, at (-5, 1).
    EXPECT_EQ(pPoint->GetRect(), (VRect{-5, 1, 15, 9}));

    // The layout rectangle is 21 wide. Half of that is cut to 10, so the left edge is at -10 and
    // the spare pixel goes to the right.
    const auto pOdd = MakePoint({-8, -2, 9, 2});
    pOdd->MoveCenterTo(0, 0);
    EXPECT_EQ(pOdd->GetRect(), (VRect{-10, -4, 11, 4}));
}

TEST(FWGlyphFirework, CannotBeResized)
{
    const auto pPoint = MakePoint({0, 0, 20, 20});
    // The layout rectangle is 24 by 24, and a rectangle of another size is ignored as a whole. The
    // second call has the right width but is 42 high, so it does not even move the glyph.
    pPoint->SetRect(0, 0, 40, 40);
    pPoint->SetRect(-2, -2, 22, 40);
    EXPECT_EQ(pPoint->GetBoundingRect(), (VRect{0, 0, 20, 20}));
    // This one is 24 by 24 again, so it counts as a move, and the square lies two pixels inside
    // it.
    pPoint->SetRect(98, 98, 122, 122);
    EXPECT_EQ(pPoint->GetBoundingRect(), (VRect{100, 100, 120, 120}));
}

TEST(FWGlyphFirework, IsHitInsideItsSquareAndHasNoHandles)
{
    const auto pPoint = MakePoint({0, 0, 20, 20});
    EXPECT_TRUE(pPoint->HitTest({0, 0}));
    EXPECT_TRUE(pPoint->HitTest({19, 19}));
    EXPECT_FALSE(pPoint->HitTest({20, 5}));
    EXPECT_FALSE(pPoint->HitTest({5, 20}));
    // Handles are numbered from 1, which leaves 0 to mean that none was hit.
    EXPECT_EQ(pPoint->HitTestHandle(0, 0), 0);
    EXPECT_EQ(pPoint->GetHandleRect(1), (VRect{-1, -1, -1, -1}));
    EXPECT_FALSE(pPoint->IsGraphGlyph());
    EXPECT_FALSE(pPoint->CreateOutline());
}

TEST(FWGlyph, AHandleIsHitOnItsLeftAndTopEdgesButNotOnItsRightAndBottomOnes)
{
    const OneHandle glyph;
    // The rectangle reaches 3 to each side of the handle's point. The right and bottom edges are
    // excluded, so 12 is the last coordinate that hits.
    EXPECT_EQ(glyph.GetHandleRect(1), (VRect{7, 7, 13, 13}));
    EXPECT_EQ(glyph.HitTestHandle(7, 7), 1);
    EXPECT_EQ(glyph.HitTestHandle(12, 12), 1);
    EXPECT_EQ(glyph.HitTestHandle(13, 10), 0);
    EXPECT_EQ(glyph.HitTestHandle(10, 13), 0);
}

TEST(FWGlyphFirework, SendsItsFireworkToItsCentreInWorldUnitsWithYUp)
{
    const auto pPoint = MakePoint({30, -30, 50, -10});
    EXPECT_TRUE(pPoint->PrepareFirework(0.1f));
    // The centre is (40, -20). Scaled by 0.1 and with y turned over, as it grows downward on the
    // board, that gives (4, 2).
    EXPECT_EQ(pPoint->GetFirework()->GetOffset(), V3DVECTOR3(4, 2, 0));
}

TEST(FWGlyphFirework, StoresItsTurnNameFireworkAndSquare)
{
    // The bottom lies above the top, and the corners are stored as they stand, without being put
    // in order. 300 does not fit in one byte, so it shows the two-byte width.
    const auto pPoint = MakePoint({-3, 4, 300, -5});
    pPoint->SetAngle(0.25);
    const Bytes stored = StoreArchive([&](FWArchive& ar) { pPoint->Serialize(ar); }, 2);
    // The literal in the name is split because the hex escape before it would otherwise take in
    // the digit 1.
    const Bytes expected = ByteBuilder()
                               .F64(0.25)
                               .Text("\xE6\x95\x88\xE6\x9E\x9C"
                                     "1")
                               .U8(0)
                               .U8(0)
                               .CString("BareFirework")
                               .Floats({0, 0, 0, 0})
                               .I16(-3)
                               .I16(4)
                               .I16(300)
                               .I16(-5);
    EXPECT_EQ(stored, expected);
}

TEST(FWGlyphFirework, RefusesAFireworkThatIsNotOne)
{
    // Names a class that is a glyph and no firework. The load must stop there and leave the glyph
    // without a firework.
    const Bytes stored = ByteBuilder().F64(0).U8(0).U8(0).CString("FWGlyphFirework");
    FWGlyphFirework glyph;
    EXPECT_EQ(LoadArchive(stored, [&](FWArchive& ar) { glyph.Serialize(ar); }), FWArchiveCause::BadClass);
    EXPECT_FALSE(glyph.GetFirework());
}

TEST(FWGlyph, AttachingHandsTheOldFireworkBack)
{
    FWGlyphFirework glyph;
    auto pFirst = std::make_unique<BareFirework>();
    // The glyph owns the firework after the move, so a raw pointer is kept to recognise it when it
    // comes back.
    const FWFirework* pFirstSeen = pFirst.get();
    EXPECT_FALSE(glyph.Attach(std::move(pFirst), u"a"));
    EXPECT_EQ(glyph.Attach(std::make_unique<BareFirework>(), u"b").get(), pFirstSeen);
    EXPECT_EQ(glyph.GetName(), VWString(u"b"));
}

TEST(FWGlyph, OnlyACompositeHasChildren)
{
    FWGlyphFirework point;
    // A death test runs its statement in a child process, so the failed assertion does not end the
    // other tests.
    EXPECT_DEATH(point.GetCount(), "false.*TBFWEditorLib/glyphs/FWGlyph.cpp");
    EXPECT_DEATH(point.AddTail(std::make_unique<FWGlyphFirework>()), "false.*TBFWEditorLib/glyphs/FWGlyph.cpp");
}

} // namespace
