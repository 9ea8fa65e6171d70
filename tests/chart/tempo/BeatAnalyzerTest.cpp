/*
 * Feeds synthetic sounds of known tempo to the beat analyzer and checks the tempo, the offset of
 * the first beat and the loudness envelope it gives, for samples as well as for raw decoded bytes.
 * Silence and very short sounds show how "analyzed" differs from "measured" and from "tempo
 * found".
 */
#include "chart/tempo/CHLBeatAnalyzer.h"
#include "support/sound/TestSounds.h"

#include <gtest/gtest.h>

namespace {

CHLBeatAnalyzer Measure(const PcmSound& sound)
{
    CHLBeatAnalyzer analyzer;
    EXPECT_TRUE(analyzer.Analyze(sound.samples.data(), sound.Frames(), sound.channels, sound.sampleRate));
    return analyzer;
}

TEST(BeatAnalyzer, MeasuresClickTracksFoldedInto90To180)
{
    const std::pair<double, double> cases[] = {{100, 100}, {110, 110}, {120, 120}, {174, 174}, {70, 140}, {200, 100}};
    for (const auto& [played, measured] : cases) {
        const CHLBeatAnalyzer analyzer = Measure(ClickTrack(played, 150));
        // 150 seconds at 44100 frames a second are 6,615,000 frames, so 6459 values come to one
        // for every 1024 frames.
        EXPECT_EQ(analyzer.GetEnvelope().size(), 6459u);
        EXPECT_NEAR(analyzer.GetBPM(), measured, 0.05) << played;
        EXPECT_NEAR(analyzer.GetBeatOffset(), 0.25, 0.03) << played;
    }
}

TEST(BeatAnalyzer, TakesDecodedBytesOfEitherSampleSize)
{
    const PcmSound clicks = ClickTrack(120, 60);
    for (const int bits : {8, 16}) {
        const Bytes wave = EncodeWave(clicks, bits);
        CHLBeatAnalyzer analyzer;
        ASSERT_TRUE(analyzer.Analyze(ByteView(wave).subspan(44), bits, 2, 44'100));
        EXPECT_NEAR(analyzer.GetBPM(), 120, 0.1) << bits;
    }
}

TEST(BeatAnalyzer, FindsNoTempoInSilenceAndMeasuresNoShortSound)
{
    const CHLBeatAnalyzer silence = Measure({.samples = std::vector<std::int16_t>(1002 * 2048)});
    EXPECT_EQ(silence.GetBPM(), 1);
    EXPECT_FALSE(silence.FoundTempo());

    const CHLBeatAnalyzer brief = Measure({.samples = std::vector<std::int16_t>(10'240, -32768)});
    // The magnitude of -32768 does not fit into 16 bits, so it has to be taken in a wider type.
    EXPECT_EQ(brief.GetEnvelope(), std::vector(4, 32768));
    EXPECT_FALSE(brief.WasMeasured());
    EXPECT_FALSE(Measure({.samples = std::vector<std::int16_t>(100)}).WasMeasured());
    EXPECT_FALSE(CHLBeatAnalyzer().Analyze(nullptr, 0, 3, 44'100));
}

} // namespace
