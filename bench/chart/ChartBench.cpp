/*
 * Measures loading a song and saving, loading and sorting a channel of 10,000 blocks. The song's
 * load is set against plain decoding of the same file, both timed by hand within each round. The
 * three block benchmarks share LongChannel, which builds the same channel on every call with the
 * same argument.
 */
#include "chart/CHLTrackSet.h"
#include "chart/song/CHLSongInfo.h"
#include "foundation/file/VMemFile.h"
#include "platform/os/Clock.h"
#include "sound/stream/VMSoundStream.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/sound/SoundRig.h"

#include <benchmark/benchmark.h>

namespace {

constexpr CHLChannelKind kKind = CHLChannelKind::Action;
constexpr int kBlockCount = 10'000;

/// The ratio to decoding the song alone should stay below 1.3.
void LoadFourMinuteSong(benchmark::State& state)
{
    const TempProgramFolder folder;
    const SoundRig rig;
    // The tone gives the decoder about as much work as music does.
    PcmSound song = ClickTrack(120, 240);
    const PcmSound tone = Sweep(240, {.amplitude = 0.1});
    // The sum is written over the clicks, sample by sample, and ends with the shorter of the two
    // sounds.
    std::ranges::transform(song.samples, tone.samples, song.samples.begin(), std::plus());
    folder.Write("song.ogg", EncodeOgg(song));

    std::uint64_t decoding = 0, loading = 0;
    for (auto _ : state) {
        const std::uint64_t start = os::SystemNanoseconds();
        VMSoundStream stream;
        stream.Init(rig.Sound(), "song.ogg");
        std::size_t length = stream.GetTotalBytes();
        std::vector<std::uint8_t> pcm(length);
        stream.ReadAllData(pcm.data(), length, nullptr, nullptr);

        // This one reading ends the decoding and starts the loading, so nothing between them goes
        // uncounted.
        const std::uint64_t decoded = os::SystemNanoseconds();
        // The temporary dies at the end of this statement, so its destruction counts as loading
        // time.
        CHLSongInfo().Load(rig.Sound(), "song.ogg", 120, 0, true, true);
        decoding += decoded - start;
        loading += os::SystemNanoseconds() - decoded;
    }
    state.counters["ratio_to_decoding"] = static_cast<double>(loading) / static_cast<double>(decoding);
}
BENCHMARK(LoadFourMinuteSong)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The blocks are scattered over `startCount` different starts.
CHLTrackSet LongChannel(int startCount = kBlockCount)
{
    // The stride shares no factor with 10,000 or 5,000, so the starts are spread evenly. With
    // 10,000 starts the blocks begin at 0, 7919, 5838 and so on, no two alike; with 5,000, block
    // 5,000 is back at 0 and each start occurs twice.
    constexpr int kStride = 7919;
    CHLTrackSet tracks;
    tracks.AddChannel(kKind);
    for (int block = 0; block < kBlockCount; ++block) {
        tracks.AddBlock(kKind, 0, block * kStride % startCount, 8);
        tracks.SetActionBlockProp(0, block, "an action's name", 110);
    }
    return tracks;
}

void Save10000Blocks(benchmark::State& state)
{
    const CHLTrackSet tracks = LongChannel();
    for (auto _ : state) {
        VMemFile file;
        tracks.Save(file, true);
    }
}
BENCHMARK(Save10000Blocks)->Unit(benchmark::kMillisecond);

void Load10000Blocks(benchmark::State& state)
{
    CHLTrackSet tracks = LongChannel();
    VMemFile file;
    tracks.Save(file, true);
    for (auto _ : state) {
        // Saving, and then each load, moves the file's position, so every round must go back to
        // the beginning.
        file.ResetPointer();
        tracks.Load(file, true);
    }
}
BENCHMARK(Load10000Blocks)->Unit(benchmark::kMillisecond);

/// With equal starts the sort is quadratic.
void Sort10000Blocks(benchmark::State& state)
{
    CHLTrackSet tracks;
    for (auto _ : state) {
        // Sorting changes the set, so each round needs a new scattered one, built while the timer
        // stands still.
        state.PauseTiming();
        tracks = LongChannel(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        tracks.SortBlocks(kKind, 0);
    }
}
BENCHMARK(Sort10000Blocks)->ArgName("starts")->Arg(kBlockCount)->Arg(kBlockCount / 2)->Unit(benchmark::kMillisecond);

} // namespace
