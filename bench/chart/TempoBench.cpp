/*
 * Times the tempo analysis of a four-minute click track, which is made once, before the timed
 * loop.
 */
#include "chart/tempo/CHLBeatAnalyzer.h"
#include "support/sound/TestSounds.h"

#include <benchmark/benchmark.h>

namespace {

void MeasureTempoOfFourMinutes(benchmark::State& state)
{
    const PcmSound clicks = ClickTrack(120, 240);
    // Analyze takes bytes, and each 16-bit sample has two.
    const std::span pcm(reinterpret_cast<const std::uint8_t*>(clicks.samples.data()), 2 * clicks.samples.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(CHLBeatAnalyzer().Analyze(pcm, 16, clicks.channels, clicks.sampleRate));
}
BENCHMARK(MeasureTempoOfFourMinutes)->Unit(benchmark::kMillisecond);

} // namespace
