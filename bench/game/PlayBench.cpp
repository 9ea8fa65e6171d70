/*
 * Plays a ten-minute tone through the game in fixed ticks and reports the largest gap between the
 * play clock and the sound position. The position in samples is turned into tempo time, so that
 * both are compared on the same scale.
 */
#include "chart/song/CHLSongInfo.h"
#include "foundation/file/VFileModule.h"
#include "game/play/CHLEventProcessor.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/game/GameFiles.h"
#include "support/game/GameRig.h"

#include <benchmark/benchmark.h>

namespace {

/// The play clock must stay within 10 ms of what is heard.
void PlayTenMinuteSong(benchmark::State& state)
{
    constexpr int kSampleRate = 22'050;
    constexpr int kFrameMs = 17;

    const TempProgramFolder folder;
    VFInit();
    WriteSmallGame(folder);
    folder.Write("song.wav", EncodeWave(Tone(440, 600, {.channels = 1, .sampleRate = kSampleRate})));
    GameRig rig(folder);
    if (!rig.Start())
        return state.SkipWithError("the game did not start");
    CHLSongInfo& song = *rig.game.GetSongInfo();
    // 22050 / 3 = 7350 samples, a third of a second.
    song.Load(rig.GetV3DEngine()->GetSoundEngine(), "song.wav", 133.7f, kSampleRate / 3, false, false);

    double worstMs = 0;
    for (auto _ : state) {
        for (rig.game.Play(&rig.keyBar, 0, CHCGame::kToSongEnd); rig.game.IsPlaying(); rig.Tick(kFrameMs)) {
            // A negative position is left out of the comparison.
            if (const int heard = song.GetSongPlayPos(); heard >= 0) {
                const auto apart = rig.Processor().GetTempo().TimeAtSample(heard) - rig.Processor().GetPlayTime();
                // The absolute value makes running ahead count like lagging behind.
                worstMs = std::max(worstMs, std::abs(CHLTempoGrid::TimeToMs(apart)));
            }
        }
    }
    state.counters["worst_ms_apart"] = worstMs;
}
BENCHMARK(PlayTenMinuteSong)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
