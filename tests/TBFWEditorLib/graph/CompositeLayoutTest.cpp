/*
 * Checks the rectangle arithmetic behind a group's layout: unions, the fractions a member takes up
 * of its group, and placing those fractions in another box. The cases centre on rectangles without
 * width or height.
 */
#include "TBFWEditorLib/graph/FWCompositeLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(FWCompositeLayout, AnEmptyRectangleAddsNothingToAUnion)
{
    const VRect box{10, 20, 30, 40};
    EXPECT_EQ(FWUnionRect({}, box), box);
    EXPECT_EQ(FWUnionRect(box, {50, 50, 50, 90}), box);
    // Two empty rectangles give the default one, not a box around their positions.
    EXPECT_EQ(FWUnionRect({0, 0, 0, 0}, {3, 3, 9, 3}), VRect{});
    EXPECT_EQ(FWUnionRect(box, {-5, 30, 0, 60}), (VRect{-5, 20, 30, 60}));
}

TEST(FWCompositeLayout, FractionsRunFromTheLeftAndTopEdgesToTheRightAndBottom)
{
    const FWLayoutFraction fraction = FWFractionOf({25, 10, 50, 30}, {0, 10, 100, 50});
    EXPECT_FLOAT_EQ(fraction.left, 0.25f);
    EXPECT_FLOAT_EQ(fraction.top, 0.0f);
    EXPECT_FLOAT_EQ(fraction.right, 0.5f);
    EXPECT_FLOAT_EQ(fraction.bottom, 0.5f);

    // Twice as wide about the left edge.
    EXPECT_EQ(FWPlaceFraction(fraction, {0, 10, 200, 50}), (VRect{50, 10, 100, 30}));
}

TEST(FWCompositeLayout, AGroupWithoutWidthOrHeightGivesFractionsOfZero)
{
    // The zero width would be a divisor; the height still counts: 10 of 20 is 0.5, which becomes
    // 20 of 40 below.
    const FWLayoutFraction flat = FWFractionOf({5, 0, 5, 10}, {5, 0, 5, 20});
    EXPECT_EQ(flat.left, 0.0f);
    EXPECT_EQ(flat.right, 0.0f);
    EXPECT_FLOAT_EQ(flat.bottom, 0.5f);
    EXPECT_EQ(FWPlaceFraction(flat, {0, 0, 10, 40}), (VRect{0, 0, 0, 20}));
}

} // namespace
