/*
 * Measures the processor time of the sound code on a generated four-minute song. One benchmark
 * reads the whole song through VMSoundStream and sets that against a plain ov_read loop over the
 * same file. The other decodes short segments in sequence, takes a spectrum of each, and gives the
 * cost as a share of their playing time.
 */
#include "foundation/file/VFileModule.h"
#include "sound/reader/VMOggFile.h"
#include "sound/stream/VMSoundStream.h"
#include "sound/stream/VMStreamSpectrum.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/sound/SoundRig.h"

#include <benchmark/benchmark.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <ctime>

namespace {

struct SongFolder : TempProgramFolder {
    SongFolder()
    {
        // Static, so the song is encoded once and both benchmarks write the same bytes.
        static const Bytes song = EncodeOgg(Sweep(240));
        VFInit();
        Write("song.ogg", song);
    }
    ~SongFolder() { VFFinalize(); }
};

template <class Work>
double CpuSeconds(Work work)
{
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

void DecodeBare(const std::string& diskPath, Bytes& pcm)
{
    OggVorbis_File file;
    ov_fopen(diskPath.c_str(), &file);
    long count = 1;
    // ov_read may return fewer bytes than asked, so each pass continues where the last one ended;
    // zero at the end of the song or a negative error stops the loop.
    for (std::size_t at = 0; at < pcm.size() && count > 0; at += count)
        count = ov_read(&file, reinterpret_cast<char*>(&pcm[at]), static_cast<int>(pcm.size() - at), 0, 2, 1, nullptr);
    ov_clear(&file);
}

/// The aim is a ratio of at most 1.1.
void ReadAllDataOfFourMinutes(benchmark::State& state)
{
    const SongFolder folder;
    const SoundRig rig;
    VMSoundStream stream;
    stream.Init(rig.Sound(), "song.ogg");
    Bytes pcm(stream.GetTotalBytes());
    std::size_t length = pcm.size();
    double ours = 0;
    double bare = 0;
    for (auto _ : state) {
        ours += CpuSeconds([&] { stream.ReadAllData(pcm.data(), length); });
        bare += CpuSeconds([&] { DecodeBare(folder.OnDisk("song.ogg"), pcm); });
    }
    state.counters["ratio_to_ov_read"] = ours / bare;
}
BENCHMARK(ReadAllDataOfFourMinutes)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The aim is under 5 %.
void DecodeAndSpectrumOfASegment(benchmark::State& state)
{
    constexpr double kSegmentSeconds = 0.04;
    const SongFolder folder;
    VMOggFile reader;
    reader.Open("song.ogg");
    VMStreamSpectrum spectrum(1);
    Bytes segment(static_cast<std::size_t>(kSegmentSeconds * reader.GetFormat().bytesPerSecond));
    const double seconds = CpuSeconds([&] {
        for (auto _ : state) {
            VMSoundReader::ReadResult result;
            reader.ReadData(segment, result);
            spectrum.Capture(0, segment, *reader.GetFormat().ToPlayable());
        }
    });
    // 5000 segments of 0.04 s are 200 s of sound, within the song's 240 s; 2 s of processor time
    // would give 1 %.
    state.counters["percent_of_playing_time"] = 100 * seconds / (kSegmentSeconds * state.iterations());
}
BENCHMARK(DecodeAndSpectrumOfASegment)->Iterations(5000)->Unit(benchmark::kMicrosecond);

} // namespace
