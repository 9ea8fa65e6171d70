/*
 * Compares sines and cosines looked up in degrees with the exact values at the angle the table
 * should have read.
 */
#include "engine/math/V3DMathUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(MathUtility, TruncatesToATenthOfADegreeAndWraps)
{
    V3DMathUtility table;
    ASSERT_TRUE(table.Init(3600));
    // 3600 entries make steps of 0.1 degree: 765.05 - 720 = 45.05 reads 45, and -30.09 is cut
    // towards zero, then wraps to 330.
    const std::pair<float, double> askedAndRead[] = {{0, 0},         {30.09f, 30}, {359.95f, 359.9}, {765.05f, 45},
                                                     {-30.09f, 330}, {-0.05f, 0},  {NAN, 0},         {1e30f, 0}};
    for (const auto& [asked, read] : askedAndRead) {
        EXPECT_NEAR(table.Sin(asked), std::sin(read * std::numbers::pi / 180), 1e-5) << asked;
        EXPECT_NEAR(table.Cos(asked), std::cos(read * std::numbers::pi / 180), 1e-5) << asked;
    }
    EXPECT_FALSE(table.Init(0));
}
