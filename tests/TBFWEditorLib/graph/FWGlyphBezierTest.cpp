#include "support/TBFWEditorLib/GraphGlyphs.h"
#include "support/TBFWEditorLib/Outlines.h"

#include <gmock/gmock.h>

#include <numbers>
#include <vector>

namespace {

MATCHER_P2(At, x, y, "at (" + testing::PrintToString(x) + ", " + testing::PrintToString(y) + ")")
{
    return arg.x == x && arg.y == y;
}

MATCHER_P2(Near, x, y, "within a pixel of (" + testing::PrintToString(x) + ", " + testing::PrintToString(y) + ")")
{
    return std::abs(arg.x - x) <= 1 && std::abs(arg.y - y) <= 1;
}

std::vector<FWPoint> HandlesOf(const FWGlyph& glyph)
{
    std::vector<FWPoint> handles;
    for (int handle = 1; handle <= glyph.GetHandleCount(); ++handle)
        handles.push_back(glyph.GetHandlePoint(handle));
    return handles;
}

TEST(FWGlyphBezier, ASharpAnchorPutsItsControlsAThirdOfTheWayToItsNeighbours)
{
    // With two anchors both neighbours are the other anchor, whose controls follow in turn.
    const auto pCurve = MakeCurve({{0, 0}, {30, 60}}, FWGlyphBezier::kSharp);
    pCurve->MoveHandle(2, 3, 0);
    EXPECT_THAT(HandlesOf(*pCurve),
                testing::ElementsAre(At(12, 20), At(3, 0), At(12, 20), At(21, 40), At(30, 60), At(21, 40)));

    // A smooth anchor needs two other anchors to lay its chord.
    const auto pSmooth = MakeCurve({{0, 0}, {30, 60}}, FWGlyphBezier::kSmooth);
    pSmooth->MoveHandle(2, 3, 0);
    EXPECT_THAT(HandlesOf(*pSmooth),
                testing::ElementsAre(At(0, 0), At(3, 0), At(0, 0), At(30, 60), At(30, 60), At(30, 60)));
}

TEST(FWGlyphBezier, ASmoothAnchorLaysItsControlsAlongTheChordAndItsNeighboursFollow)
{
    const auto pCurve = MakeCurve({{0, 0}, {60, 0}, {30, 60}}, FWGlyphBezier::kSmooth);
    pCurve->MoveHandle(5, 60, 0);
    // A sixth of the chord from (0, 0) to (30, 60) each way; anchor 0's chord runs from (30, 60) to (60, 0).
    EXPECT_THAT(pCurve->GetHandlePoint(4), At(55, -10));
    EXPECT_THAT(pCurve->GetHandlePoint(6), At(65, 10));
    EXPECT_THAT(pCurve->GetHandlePoint(1), At(-5, 10));
    EXPECT_THAT(pCurve->GetHandlePoint(3), At(5, -10));
    // So is anchor 2's, from (60, 0) to (0, 0); the anchor itself stays.
    EXPECT_THAT(pCurve->GetHandlePoint(7), At(40, 60));
    EXPECT_THAT(pCurve->GetHandlePoint(8), At(30, 60));
    EXPECT_THAT(pCurve->GetHandlePoint(9), At(20, 60));
}

TEST(FWGlyphBezier, ABezierAnchorKeepsItsControlsOppositeAtTheirOwnDistance)
{
    const auto pCurve = MakeCurve({{0, 0}, {60, 0}, {30, 60}}, FWGlyphBezier::kBezierCorner);
    pCurve->MoveHandle(4, 55, -10);
    pCurve->MoveHandle(6, 70, 0);
    EXPECT_THAT(pCurve->GetHandlePoint(4), At(55, -10));

    // Switched to Bezier, the outgoing control turns to face the incoming one, still 10 from the anchor.
    pCurve->SetMode(5, FWGlyphBezier::kBezier);
    EXPECT_THAT(pCurve->GetHandlePoint(6), Near(64, 8));
    EXPECT_THAT(pCurve->GetHandlePoint(4), At(55, -10));

    // Moving the anchor carries both controls.
    pCurve->MoveHandle(5, 70, 10);
    EXPECT_THAT(pCurve->GetHandlePoint(4), At(65, 0));
    EXPECT_THAT(pCurve->GetHandlePoint(5), At(70, 10));
}

TEST(FWGlyphBezier, AControlPulledOutOfItsAnchorLeavesTheOppositeUntilItIsDraggedAgain)
{
    const auto pCurve = MakeCurve({{0, 0}, {60, 0}, {30, 60}}, FWGlyphBezier::kBezierCorner);
    pCurve->MoveHandle(4, 50, 0);
    pCurve->MoveHandle(6, 70, 0);
    pCurve->SetMode(5, FWGlyphBezier::kBezier);

    // Onto the anchor: only that control moves.
    pCurve->BeginHandleDrag(4);
    pCurve->MoveHandle(4, 60, 0);
    EXPECT_THAT(pCurve->GetHandlePoint(6), At(70, 0));

    // Out again: the first step only marks where the drag starts from, the next turns the opposite control.
    pCurve->BeginHandleDrag(4);
    pCurve->MoveHandle(4, 60, -10);
    EXPECT_THAT(pCurve->GetHandlePoint(6), At(70, 0));
    pCurve->MoveHandle(4, 60, -20);
    EXPECT_THAT(pCurve->GetHandlePoint(4), At(60, -20));
    EXPECT_THAT(pCurve->GetHandlePoint(6), Near(60, 20));
}

TEST(FWGlyphBezier, ShowsAndHitsControlsOnlyInTheBezierModes)
{
    const auto pCurve = MakeCurve({{0, 0}, {60, 0}, {30, 60}}, FWGlyphBezier::kSmooth);
    EXPECT_EQ(pCurve->GetHandleRect(4), (VRect{-1, -1, -1, -1}));
    EXPECT_EQ(pCurve->GetHandleRect(5), (VRect{57, -3, 63, 3}));
    EXPECT_EQ(pCurve->HitTestHandle(60, 0), 5);

    // With the controls on the anchor, they come first: incoming, then outgoing.
    pCurve->ResetModes(FWGlyphBezier::kBezierCorner);
    EXPECT_EQ(pCurve->HitTestHandle(60, 0), 4);
    pCurve->MoveHandle(4, 40, 0);
    EXPECT_EQ(pCurve->HitTestHandle(60, 0), 6);
    EXPECT_EQ(pCurve->HitTestHandle(62, 2), 6);
    EXPECT_EQ(pCurve->HitTestHandle(63, 0), 0);
}

TEST(FWGlyphBezier, FillsTheClosedCurveThroughItsAnchors)
{
    const auto pCurve = MakeCurve({{0, 0}, {100, 0}, {50, 90}}, FWGlyphBezier::kSmooth);
    pCurve->SetAllModes(FWGlyphBezier::kSharp);
    pCurve->BuildFillMesh();
    EXPECT_TRUE(Covers(pCurve->GetFillMesh(), 50, 30));
    EXPECT_FALSE(Covers(pCurve->GetFillMesh(), 5, 80));
    EXPECT_FALSE(Covers(pCurve->GetFillMesh(), 50, 95));
    EXPECT_TRUE(pCurve->HitTest({50, 30}));
    EXPECT_FALSE(pCurve->HitTest({5, 80}));

    // Points one handle's reach outside the edge still hit it.
    EXPECT_TRUE(pCurve->HitTest({50, -3}));
    EXPECT_FALSE(pCurve->HitTest({50, -4}));

    // A single anchor makes no curve, and the fill stays as it was.
    const auto pDot = MakeCurve({{10, 10}}, FWGlyphBezier::kSharp);
    EXPECT_TRUE(pDot->CreateOutline()->GetContours().empty());
    pDot->BuildFillMesh();
    EXPECT_TRUE(pDot->GetFillMesh().aIndices.empty());
}

TEST(FWGlyphBezier, TurnsAboutItsCentreAndFoldsTheTurnInWhenAHandleIsEdited)
{
    const auto pCurve = MakeCurve({{0, 0}, {100, 0}, {50, 90}}, FWGlyphBezier::kBezierCorner);
    const VRect box = pCurve->GetRect();
    EXPECT_EQ(box, (VRect{-7, -7, 107, 97}));

    pCurve->SetAngle(std::numbers::pi / 2);
    EXPECT_EQ(pCurve->GetRect(), box);
    // The points turn back by the angle about (50, 45): (0, 0) goes a quarter turn anticlockwise on the board.
    EXPECT_THAT(pCurve->GetHandlePoint(2), Near(5, 95));
    EXPECT_THAT(pCurve->GetHandlePoint(5), Near(5, -5));
    const VRect turned = pCurve->GetBoundingRect();
    EXPECT_NEAR(turned.left, 5 - 7, 1);
    EXPECT_NEAR(turned.top, -5 - 7, 1);
    EXPECT_NEAR(turned.right, 95 + 7, 1);
    EXPECT_NEAR(turned.bottom, 95 + 7, 1);

    const std::vector<FWPoint> shown = HandlesOf(*pCurve);
    pCurve->MoveHandle(2, shown[1].x, shown[1].y);
    EXPECT_EQ(pCurve->GetAngle(), 0.0);
    EXPECT_EQ(HandlesOf(*pCurve), shown);
    EXPECT_EQ(pCurve->GetBoundingRect(), turned);
    EXPECT_EQ(pCurve->GetRect(), turned);
}

TEST(FWGlyphBezier, InsertsAndRemovesWholeAnchorsWithTheirModes)
{
    const auto pCurve = MakeCurve({{0, 0}, {60, 0}, {60, 60}, {0, 60}}, FWGlyphBezier::kSmooth);
    pCurve->SetMode(5, FWGlyphBezier::kBezierCorner);
    pCurve->AddHandleBeside(5);
    ASSERT_EQ(pCurve->GetHandleCount(), 15);
    // The copy takes the anchor's place, 6 to the right, with its mode; the anchor moves on.
    EXPECT_THAT(pCurve->GetHandlePoint(5), At(66, 0));
    EXPECT_THAT(pCurve->GetHandlePoint(8), At(60, 0));
    EXPECT_EQ(pCurve->GetMode(5), FWGlyphBezier::kBezierCorner);
    EXPECT_EQ(pCurve->GetMode(11), FWGlyphBezier::kSmooth);

    VList2<FWPoint> removed;
    int mode = -1;
    pCurve->RemoveHandle(11, removed, mode);
    EXPECT_EQ(pCurve->GetHandleCount(), 12);
    EXPECT_THAT(std::vector<FWPoint>(removed.begin(), removed.end()),
                testing::ElementsAre(At(60, 60), At(60, 60), At(60, 60)));
    EXPECT_EQ(mode, FWGlyphBezier::kSmooth);
    EXPECT_THAT(pCurve->GetHandlePoint(11), At(0, 60));
}

TEST(FWGlyphBezier, ResizingKeepsEveryPointsRatioToTheEdges)
{
    const auto pCurve = MakeCurve({{0, 0}, {100, 0}, {50, 90}}, FWGlyphBezier::kBezierCorner);
    // The box runs 7 beyond the points, from -7 to 107 across; twice as wide, the points are 14 inside it.
    pCurve->SetRect(-7, -7, 221, 97);
    EXPECT_THAT(pCurve->GetHandlePoint(2), Near(7, 0));
    EXPECT_THAT(pCurve->GetHandlePoint(5), At(207, 0));
    EXPECT_THAT(pCurve->GetHandlePoint(8), At(107, 90));
}

} // namespace
