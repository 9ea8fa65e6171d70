/*
 * Checks the packing of colours into ARGB bytes and the conversion to and from hue, saturation and
 * value, where a hue from 0 to 1 covers the full circle.
 */
#include "support/foundation/MathMatchers.h"

namespace {

TEST(Color, PackingTruncatesAndClampsAtBothEnds)
{
    // Half of 255 is 127.5, which is cut to 0x7F; in the next check NaN becomes 0, like a negative
    // channel.
    EXPECT_EQ(V3DColorRGBA(1.2f, 0.5f, 0, 1), 0xFFFF7F00u);
    EXPECT_EQ(V3DColorRGBA(-0.1f, 1e30f, NAN, 0.25f), 0x3F00FF00u);
}

TEST(Color, EveryByteSurvivesTheTripThroughFloats)
{
    for (int level = 0; level <= 255; ++level) {
        const V3DCOLOR color = V3DPackARGB(level, 255 - level, level / 2, level / 3);
        ASSERT_EQ(V3DColorValueFromRGBA(color).ToRGBA(), color);
    }
}

TEST(Color, ConvertsEverySectorOfTheHueCircleBothWays)
{
    // Twelve degrees move a channel by 51, a fifth of 255, so these colours are exact in bytes: 12
    // degrees gives green 0x33.
    const std::pair<float, V3DCOLOR> degreesAndColors[] = {
        {0, 0xFFFF0000},   {12, 0xFFFF3300},  {72, 0xFFCCFF00},  {132, 0xFF00FF33},
        {192, 0xFF00CCFF}, {240, 0xFF0000FF}, {252, 0xFF3300FF}, {312, 0xFFFF00CC},
    };
    for (const auto& [degrees, color] : degreesAndColors) {
        const V3DCOLORVALUE hsv(degrees / 360, 1, 1, 1);
        EXPECT_EQ(V3DHSVToRGB(hsv), color) << degrees;
        EXPECT_THAT(V3DRGBToHSV(color), IsNear(hsv)) << degrees;
    }
    EXPECT_EQ(V3DHSVToRGB({1, 1, 1, 1}), 0xFFFF0000u);
    EXPECT_THAT(V3DRGBToHSV(0x33336699), IsNear(V3DCOLORVALUE(210 / 360.0f, 2 / 3.0f, 0.6f, 0.2f)));
}

TEST(Color, GreyHasNoHueAndRoundsItsValue)
{
    // The value 127.5 is rounded to 0x80, but the same figure for alpha is cut to 0x7F.
    EXPECT_EQ(V3DHSVToRGB({0.3f, 0, 0.5f, 0.5f}), 0x7F808080u);
    EXPECT_THAT(V3DRGBToHSV(kColorBlack), IsNear(V3DCOLORVALUE(0, 0, 0, 1)));
}

} // namespace
