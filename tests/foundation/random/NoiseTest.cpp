/*
 * Compares two noise sources with sequences that are known or worked out anew. VUniversalRandom is
 * held against fixed draws. For the Perlin noise a fixture rebuilds the samples with the standard
 * library's generator, seeded alike and drawn in the same order, so that interpolation, wrapping
 * and signs can be predicted.
 */
#include "foundation/random/VPerlinNoise1D.h"
#include "foundation/random/VUniversalRandom.h"
#include "support/foundation/MathMatchers.h"

#include <random>

namespace {

using testing::ElementsAre;

TEST(UniversalRandom, GivesThePublishedDraws)
{
    VUniversalRandom random;
    random.Init(1802, 9373);
    for (int i = 0; i < 20000; ++i) {
        const double draw = random.Rand();
        ASSERT_TRUE(draw >= 0 && draw < 1) << draw;
    }
    // Draws are multiples of 1 / 2^24, so scaling by 16777216 gives whole numbers; RandFloat then
    // takes the next draw of the same sequence.
    for (const double expected : {6533892, 14220222, 7275067})
        EXPECT_EQ(random.Rand() * 16777216, expected);
    EXPECT_FLOAT_EQ(random.RandFloat(10, 14), 10 + 4 * 6172232.0f / 16777216);
}

TEST(UniversalRandom, OneBadSeedReplacesBoth)
{
    const auto firstDraw = [](int seed1, int seed2) {
        VUniversalRandom random;
        random.Init(seed1, seed2);
        return random.Rand();
    };
    const double standard = firstDraw(1802, 9373);
    EXPECT_EQ(VUniversalRandom().Rand(), standard);
    EXPECT_EQ(firstDraw(-1, 5), standard);
    EXPECT_EQ(firstDraw(5, 30082), standard);
    EXPECT_NE(firstDraw(31328, 30081), standard);
}

TEST(Noise, GeneratorIsTheMinimalStandardOne)
{
    VPerlinNoiseBase noise;
    EXPECT_EQ(noise.RandInt(), 0u);
    noise.SetSeed(1);
    EXPECT_EQ(noise.RandInt(), 16807u);
    EXPECT_EQ(noise.RandInt(), 282475249u);
}

TEST(Noise, OctavesHalveTheirWaveLengthAndShareTheAmplitude)
{
    VPerlinNoiseBase noise;
    // Signs are dropped. The weights 8, 4, 2 and 1 add up to the amplitude 15, and of 16 octaves
    // four remain, as the wave length does not halve below 1.
    ASSERT_TRUE(noise.InitParams(-15, -8, -0.5f, 16));
    EXPECT_FALSE(noise.InitParams(1, 8, 1, 17));
    EXPECT_FALSE(noise.InitParams(1, 0, 1, 2));

    std::vector<int> waveLengths;
    for (const auto& octave : noise.GetOctaves()) {
        waveLengths.push_back(octave.iWaveLength);
        EXPECT_FLOAT_EQ(octave.fWeight, octave.iWaveLength);
    }
    EXPECT_THAT(waveLengths, ElementsAre(8, 4, 2, 1));

    ASSERT_TRUE(noise.InitParams(1, 8, 1, 3));
    EXPECT_EQ(noise.GetOctaves().size(), 3u);
}

/// One octave of five samples, worked out with the standard library's generator.
class NoiseOfOneOctave : public testing::Test {
protected:
    static constexpr int kCount = 5;
    static constexpr int kWaveLength = 8;
    static constexpr std::uint32_t kSeed = 42;

    void SetUp() override
    {
        // The draws run through x of all samples, then y, then z, and the offset comes last;
        // another order would give other samples. A draw becomes a value between -1 and 1 in steps
        // of 0.001.
        std::minstd_rand0 generator(kSeed);
        for (int channel = 0; channel < 3; ++channel) {
            for (V3DVECTOR3& raw : m_aRaw)
                raw[channel] = (static_cast<int>(generator() % 2001) - 1000) / 1000.0f;
        }
        m_iOffset = generator() % 1023;
        ASSERT_TRUE(m_Noise.Init(kCount, 1, kWaveLength, 0.5f, 1, kSeed));
        m_Noise.SetAbsolute(false);
    }

    V3DVECTOR3 Sample(int k) const
    {
        const auto raw = [this](int index) { return m_aRaw[(index + kCount) % kCount]; };
        return (raw(k - 1) + 2 * raw(k) + raw(k + 1)) / 4;
    }

    // Inverts the step from the argument to the sample, which divides by the wave length and adds
    // the offset.
    V3DVECTOR3 ValueAtSample(float position) const { return m_Noise.GetValue((position - m_iOffset) * kWaveLength); }

    V3DVECTOR3 m_aRaw[kCount];
    int m_iOffset = 0;
    VPerlinNoise1D m_Noise;
};

TEST_F(NoiseOfOneOctave, InterpolatesSmoothedSamplesRoundTheRing)
{
    for (int k = 0; k < 2 * kCount; ++k)
        EXPECT_THAT(ValueAtSample(k + 0.25f), IsNear(0.75f * Sample(k) + 0.25f * Sample(k + 1))) << k;
}

TEST_F(NoiseOfOneOctave, TruncatesANegativePositionTowardZero)
{
    // -1.25 is cut to -1 with a rest of -0.25, so the weights are 1.25 and -0.25: the value runs
    // on past sample -1 instead of lying between -2 and -1.
    EXPECT_THAT(ValueAtSample(-1.25f), IsNear(1.25f * Sample(-1) - 0.25f * Sample(0)));
}

TEST_F(NoiseOfOneOctave, IsAbsoluteUnlessToldOtherwise)
{
    EXPECT_TRUE(VPerlinNoise1D().IsAbsolute());
    m_Noise.SetAbsolute(true);
    for (int k = 0; k < kCount; ++k)
        EXPECT_THAT(ValueAtSample(k), IsNear(V3DVecAbs(Sample(k))));
}

TEST_F(NoiseOfOneOctave, WritesAtMostThreeZerosAfterAFailedInit)
{
    EXPECT_FALSE(m_Noise.Init(0, 1, 8, 0.5f, 1, kSeed));
    EXPECT_FALSE(m_Noise.Init(kCount, 1, 8, 0.5f, 17, kSeed));
    // The failed Init also undoes the good one from SetUp. Of four values asked for, three are set
    // to 0 and the fourth stays 9.
    float values[] = {9, 9, 9, 9};
    m_Noise.GetValue(3, values, 4);
    EXPECT_THAT(values, ElementsAre(0, 0, 0, 9));
}

} // namespace
