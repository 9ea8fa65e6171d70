/*
 * Checks how a bone's name is parsed into a frequency band and a scale, and how these turn the
 * spectrum into the bone's size.
 */
#include "scene/ornaments/MusicBones.h"
#include "support/foundation/DecimalCommaLocale.h"

#include <cmath>

namespace {

TEST(MusicBones, NamesGiveTheBandAndTheScaleWhateverTheLocale)
{
    // A parser that follows the locale would stop at the point and read 0 instead of 0.5.
    const DecimalCommaLocale locale;
    const auto setting = music_bones::Parse("DSB_1_7_0.5");
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->iFreq, 7);
    EXPECT_EQ(setting->fScale, 0.5f);
    EXPECT_FALSE(music_bones::Parse("Bip01_Spine"));
    EXPECT_FALSE(music_bones::Parse("dsb_1_1_1"));
}

TEST(MusicBones, SwellWithTheSpectrumOfTheirBand)
{
    struct Case {
        int iFreq;
        float fFrequency;
        float fAmplitude;
    };
    const float spectrum = 3;
    const std::uint32_t time = 1234;
    const float pulse = std::sin(1234 * 0.21991149f);
    // Numbers outside the bands fall to the nearest end: -1 acts as 0 and 7 as 2. With a pulse of
    // about 0.93, band 0 gives 3 × (0.93 × 0.12 + 0.8) × 0.5 × 0.125 + 1, about 1.17.
    for (const Case& c :
         {Case{-1, 80, 0.12f}, Case{0, 80, 0.12f}, Case{1, 600, 0.05f}, Case{2, 2000, 0}, Case{7, 2000, 0}}) {
        EXPECT_EQ(music_bones::BandFrequency(c.iFreq), c.fFrequency) << c.iFreq;
        EXPECT_FLOAT_EQ(music_bones::Factor(c.iFreq, 0.5f, spectrum, time),
                        spectrum * (pulse * c.fAmplitude + 0.8f) * 0.5f * 0.125f + 1.0f)
            << c.iFreq;
    }
    // Band 2 does not pulse: s × 0.8 × 0.5 × 0.125 + 1.
    EXPECT_FLOAT_EQ(music_bones::Factor(7, 0.5f, spectrum, 99), spectrum * 0.8f * 0.5f * 0.125f + 1.0f);
    EXPECT_EQ(music_bones::Factor(1, 0.5f, 0, time), 1.0f) << "silence leaves the bone as it is";
}

} // namespace
