/*
 * Checks the hit tests for polygons and ellipses on whole pixel coordinates, including the pixels
 * on the edges and the degenerate shapes that hold nothing.
 */
#include "TBFWEditorLib/graph/FWRegion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<FWPoint> kRectangle = {{10, 10}, {10, 20}, {30, 20}, {30, 10}};

// A five-pointed star drawn in one stroke: its pentagon in the middle is wound twice.
const std::vector<FWPoint> kStar = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};

TEST(FWRegion, ARectangleHoldsItsLeftAndTopEdgesButNotItsRightAndBottom)
{
    struct Case {
        int x, y;
        bool inside;
    };
    // The rectangle covers x from 10 to 29 and y from 10 to 19, so (29, 19) is its last pixel,
    // while 30 and 20 are already outside. Its outline goes round once, so both fill rules must
    // agree.
    const Case cases[] = {{10, 10, true}, {29, 19, true}, {30, 15, false}, {20, 20, false},
                          {9, 15, false}, {20, 9, false}, {29, 10, true}};
    for (const Case& c : cases) {
        for (const FWFillRule rule : {FWFillRule::Alternate, FWFillRule::Winding})
            EXPECT_EQ(FWPolygonContains(kRectangle, rule, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(FWRegion, TheTwiceWoundMiddleOfAStarIsInsideOnlyByWinding)
{
    // The winding count at the centre is two. Alternate takes an even count as outside, whereas
    // Winding takes any count but zero as inside.
    EXPECT_FALSE(FWPolygonContains(kStar, FWFillRule::Alternate, 50, 50));
    EXPECT_TRUE(FWPolygonContains(kStar, FWFillRule::Winding, 50, 50));
    // A point is wound once and inside by both rules; beyond the star neither holds it.
    EXPECT_TRUE(FWPolygonContains(kStar, FWFillRule::Alternate, 50, 10));
    EXPECT_TRUE(FWPolygonContains(kStar, FWFillRule::Winding, 50, 10));
    EXPECT_FALSE(FWPolygonContains(kStar, FWFillRule::Winding, 50, 95));
}

TEST(FWRegion, FewerThanThreePointsHoldNothing)
{
    const std::vector<FWPoint> line = {{0, 0}, {10, 10}};
    // The point lies right on the line, yet two points enclose no area.
    EXPECT_FALSE(FWPolygonContains(line, FWFillRule::Winding, 5, 5));
    EXPECT_FALSE(FWPolygonContains({}, FWFillRule::Alternate, 0, 0));
}

TEST(FWRegion, AnEllipseHoldsItsMiddleAndNotTheCornersOfItsRectangle)
{
    const VRect rect{0, 0, 40, 20};
    EXPECT_TRUE(FWEllipseContains(rect, 20, 10));
    // The rectangle is 40 by 20 with its centre at (20, 10). The ellipse reaches column 0 and row
    // 0 and column 39, but not column 40 or row 20, like the edges of a polygon.
    EXPECT_TRUE(FWEllipseContains(rect, 0, 9));
    EXPECT_TRUE(FWEllipseContains(rect, 39, 10));
    EXPECT_TRUE(FWEllipseContains(rect, 20, 0));
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 0}, {39, 19}, {0, 19}, {40, 10}, {20, 20}})
        EXPECT_FALSE(FWEllipseContains(rect, x, y)) << x << "," << y;
    // Left equals right, so the width is zero and even a point on that column is outside.
    EXPECT_FALSE(FWEllipseContains({5, 5, 5, 30}, 5, 10));
}

} // namespace
