#include "TBFWEditorLib/graph/FWBezierMath.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

MATCHER_P(Near, expected, "within a pixel of the expected point")
{
    return std::abs(arg.x - expected.x) <= 1 && std::abs(arg.y - expected.y) <= 1;
}

TEST(FWBezierMath, SamplesEveryPixelOfASegmentButItsEnd)
{
    const std::vector<CharVertex> line = FWSampleCubic({FWPoint{0, 0}, {0, 0}, {10, 0}, {10, 0}});
    ASSERT_EQ(line.size(), 10u);
    EXPECT_EQ(line.front(), (CharVertex{0, 0}));
    for (std::size_t i = 1; i < line.size(); ++i) {
        EXPECT_EQ(line[i].y, 0.0);
        EXPECT_GT(line[i].x, line[i - 1].x);
        EXPECT_LT(line[i].x, 10.0);
    }
    // t = 1/2 of a symmetric arch lies at its middle, three quarters of the way up.
    const std::vector<CharVertex> arch = FWSampleCubic({FWPoint{0, 0}, {0, 40}, {7, 40}, {7, 0}});
    ASSERT_EQ(arch.size(), 7u);
    EXPECT_THAT(arch, testing::Contains(testing::Field(&CharVertex::y, testing::DoubleEq(30.0))));

    EXPECT_THAT(FWSampleCubic({FWPoint{5, 5}, {9, 0}, {0, 9}, {5, 5}}), testing::ElementsAre(CharVertex{5, 5}));
}

TEST(FWBezierMath, SharpControlsLieAThirdOfTheWayAndSmoothOnesAlongTheChord)
{
    const auto sharp = FWSharpControls({30, 0}, {0, 0}, {30, 60});
    EXPECT_EQ(sharp[0], (FWPoint{20, 0}));
    EXPECT_EQ(sharp[1], (FWPoint{30, 20}));
    // A third of -10 truncates toward zero.
    EXPECT_EQ(FWSharpControls({0, 0}, {-10, 0}, {0, 10})[0], (FWPoint{-3, 0}));

    const auto smooth = FWSmoothControls({30, 0}, {0, 0}, {30, 60});
    EXPECT_EQ(smooth[0], (FWPoint{25, -10}));
    EXPECT_EQ(smooth[1], (FWPoint{35, 10}));
}

TEST(FWBezierMath, TheOppositeControlTurnsToFaceTheDraggedOneAndGrowsWithIt)
{
    // Dragged a quarter turn, at the same distance and at twice it, and the other way round. The turn is worked
    // out in single precision and truncated, so the result may lie a pixel short.
    EXPECT_THAT(FWOppositeControl({50, 50}, {50, 40}, {40, 50}, {60, 50}), Near(FWPoint{50, 60}));
    EXPECT_THAT(FWOppositeControl({50, 50}, {50, 30}, {40, 50}, {60, 50}), Near(FWPoint{50, 70}));
    EXPECT_THAT(FWOppositeControl({50, 50}, {50, 60}, {40, 50}, {60, 50}), Near(FWPoint{50, 40}));
}

TEST(FWBezierMath, AControlDraggedAlongItsOwnLineKeepsTheOppositeOnIt)
{
    // Parallel directions give a cosine that rounding may take past 1; the opposite control must not be lost.
    for (int dx = -9; dx <= 9; ++dx) {
        for (int dy = -9; dy <= 9; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            const FWPoint anchor{100, 100};
            const FWPoint start{anchor.x - 3 * dx, anchor.y - 3 * dy};
            const FWPoint dragged{anchor.x - 6 * dx, anchor.y - 6 * dy};
            const FWPoint opposite{anchor.x + 2 * dx, anchor.y + 2 * dy};
            const FWPoint turned = FWOppositeControl(anchor, dragged, start, opposite);
            EXPECT_THAT(turned, Near(FWPoint{anchor.x + 4 * dx, anchor.y + 4 * dy})) << dx << "," << dy;
        }
    }
}

TEST(FWBezierMath, MapsASpanKeepingTheRatioOfDistancesToItsEnds)
{
    EXPECT_EQ(FWMapCoordinate(0, 0, 10, 100, 200), 100);
    EXPECT_EQ(FWMapCoordinate(10, 0, 10, 100, 200), 200);
    EXPECT_EQ(FWMapCoordinate(5, 0, 10, 100, 200), 150);
    EXPECT_EQ(FWMapCoordinate(3, -7, 13, 0, 10), 5);
}

} // namespace
