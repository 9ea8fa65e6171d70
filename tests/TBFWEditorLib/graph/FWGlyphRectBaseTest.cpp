/*
 * Checks dragging, turning, hit testing and filling of rectangles and ellipses. An upright
 * rectangle keeps the side across from a dragged handle where it is, while a turned one keeps its
 * centre and moves both sides. GetRect gives the upright box whatever the angle; the bounding box,
 * hit test and fill follow the turn.
 */
#include "TBFWEditorLib/graph/FWGlyphEllipse.h"
#include "support/TBFWEditorLib/GraphGlyphs.h"
#include "support/TBFWEditorLib/Outlines.h"

#include <gmock/gmock.h>

#include <numbers>

namespace {

TEST(FWGlyphRectangle, AHandleDraggedPastTheOppositeSideStopsSixPixelsShort)
{
    const auto pRectangle = MakeRectangle({0, 0, 20, 20});
    // Handle 5 is the bottom-right corner. Its sides stop at 0 + 6, so the rectangle neither flips
    // over nor collapses.
    pRectangle->MoveHandle(5, -10, -10);
    EXPECT_EQ(pRectangle->GetRect(), (VRect{0, 0, 6, 6}));

    pRectangle->SetRect(0, 0, 20, 20);
    // Each side is limited on its own: the left one stops at 20 - 6 = 14, while the top one moves
    // freely to 5.
    pRectangle->MoveHandle(1, 30, 5);
    EXPECT_EQ(pRectangle->GetRect(), (VRect{14, 5, 20, 20}));
    // Handle 6 is the middle of the bottom side, so only the y of the drag counts.
    pRectangle->MoveHandle(6, 0, 50);
    EXPECT_EQ(pRectangle->GetRect(), (VRect{14, 5, 20, 50}));
}

TEST(FWGlyphRectangle, ATurnedRectangleResizesAboutItsCentre)
{
    const auto pRectangle = MakeRectangle({0, 0, 40, 20});
    pRectangle->SetAngle(std::numbers::pi / 6);
    const FWPoint centre = pRectangle->GetCenter();
    // Handle 2 sits on the top side; drag it 10 further out along the turned vertical.
    const FWPoint top = pRectangle->GetHandlePoint(2);
    // The handle across is read before the drag, to measure how far it moves.
    const FWPoint bottom = pRectangle->GetHandlePoint(6);
    // The target is twice as far from the centre along the same line, so the half height goes from
    // 10 to 20 and the width stays at 40. Handle points are whole pixels, hence the tolerance of 2
    // below.
    pRectangle->MoveHandle(2, top.x + (top.x - centre.x), top.y + (top.y - centre.y));
    const VRect rect = pRectangle->GetRect();
    EXPECT_EQ(pRectangle->GetCenter(), centre);
    EXPECT_NEAR(rect.Height(), 40, 2);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 40);
    // The handles across the centre moved the same way.
    const FWPoint newBottom = pRectangle->GetHandlePoint(6);
    EXPECT_NEAR(newBottom.x - bottom.x, bottom.x - centre.x, 2);
    EXPECT_NEAR(newBottom.y - bottom.y, bottom.y - centre.y, 2);

    // Dragged over the centre, a side stops 3 short of it, and so does the one across.
    pRectangle->MoveHandle(2, centre.x, centre.y);
    EXPECT_EQ(pRectangle->GetRect().Height(), 6);
    EXPECT_EQ(pRectangle->GetCenter(), centre);
}

TEST(FWGlyphRectangle, ItsBoundingRectangleHoldsItsHandlesUprightOrTurned)
{
    const auto pRectangle = MakeRectangle({10, 10, 30, 20});
    EXPECT_EQ(pRectangle->GetBoundingRect(), (VRect{7, 7, 33, 23}));
    EXPECT_TRUE(pRectangle->HitTest({10, 10}));
    // The right edge itself does not count as inside, unlike the top-left corner.
    EXPECT_FALSE(pRectangle->HitTest({30, 15}));

    // A quarter turn about (20, 15) stands it on end: 10 wide and 20 high, and 6 more all round.
    pRectangle->SetAngle(std::numbers::pi / 2);
    const VRect turned = pRectangle->GetBoundingRect();
    EXPECT_NEAR(turned.left, 15 - 6, 1);
    EXPECT_NEAR(turned.top, 5 - 6, 1);
    EXPECT_NEAR(turned.right, 25 + 6, 1);
    EXPECT_NEAR(turned.bottom, 25 + 6, 1);
    EXPECT_EQ(pRectangle->GetRect(), (VRect{10, 10, 30, 20}));
    // (20, 7) is above the upright box but inside the turned one, and (12, 15) the other way
    // round, so a test that ignored the angle would fail on both.
    EXPECT_TRUE(pRectangle->HitTest({20, 7}));
    EXPECT_FALSE(pRectangle->HitTest({12, 15}));

    pRectangle->BuildFillMesh();
    EXPECT_TRUE(Covers(pRectangle->GetFillMesh(), 20, 7));
    EXPECT_FALSE(Covers(pRectangle->GetFillMesh(), 12, 15));
}

TEST(FWGlyphEllipse, IsHitAndFilledInsideTheEllipseAndNotInTheCornersOfItsRectangle)
{
    FWGlyphEllipse ellipse;
    ellipse.SetRect(0, 0, 100, 50);
    EXPECT_TRUE(ellipse.HitTest({50, 25}));
    EXPECT_TRUE(ellipse.HitTest({2, 25}));
    // From the centre (50, 25) this is 45/50 across and 20/25 up; the squares add up to 1.45, more
    // than 1, so the point is outside.
    EXPECT_FALSE(ellipse.HitTest({5, 5}));
    EXPECT_FALSE(ellipse.HitTest({95, 45}));

    ellipse.BuildFillMesh();
    EXPECT_TRUE(Covers(ellipse.GetFillMesh(), 50, 25));
    EXPECT_TRUE(Covers(ellipse.GetFillMesh(), 90, 25));
    EXPECT_FALSE(Covers(ellipse.GetFillMesh(), 5, 5));

    // Turned a quarter, it stands 50 wide and 100 high about the same centre.
    ellipse.SetAngle(std::numbers::pi / 2);
    // The turned ellipse spans 25 to 75 across and -25 to 75 down, so 70 is inside only after the
    // turn and 90 no longer is.
    EXPECT_TRUE(ellipse.HitTest({50, 70}));
    EXPECT_FALSE(ellipse.HitTest({90, 25}));
}

TEST(FWGlyphEllipse, TracesFiveHundredPointsSymmetricAboutItsCentre)
{
    FWGlyphEllipse ellipse;
    ellipse.SetRect(0, 0, 40, 20);
    const auto& points = ellipse.GetPoints();
    // The first half runs from the rightmost point to the leftmost, both ends included.
    EXPECT_EQ(points[0], (FWPoint{40, 10}));
    EXPECT_EQ(points[249], (FWPoint{0, 10}));
    // Each point of the second half mirrors one of the first through (20, 10). Point 250 therefore
    // repeats point 249, and point 499 closes the curve on point 0.
    for (int i = 0; i < 250; ++i)
        EXPECT_EQ(points[250 + i], (FWPoint{40 - points[i].x, 20 - points[i].y})) << i;
}

} // namespace
