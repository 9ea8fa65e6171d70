/*
 * Compares opening a packed file by name with a bare zlib call on the same content. The setup
 * compresses the content once for zlib and also stores it in a package among many tiny entries, so
 * the entry count tests the search and the byte count tests the unpacking.
 */
#include "foundation/file/VFileImage.h"
#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VFilePackage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/record/TextLine.h"
#include "support/foundation/TempProgramFolder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kMeasuredPath[] = "Gfx\\Stage7\\Measured.gfx";
constexpr int kFolderCount = 100;

/// Lines of numbers, which compress about as well as an effect file does.
Bytes EffectLikeText(std::size_t size)
{
    std::string text;
    // A line has at least 18 characters and there is one for every 8 bytes wanted, so the text is
    // always long enough to be cut to size.
    for (const std::uint8_t noise : NoiseBytes(size / 8))
        text += PrintLine("Scale%d: %f\r\n", noise % 5, noise / 7.0f);
    return Prefix(ToBytes(text), size);
}

bool FillPackage(std::int64_t entryCount, ByteView measured)
{
    VFilePackage package;
    bool bFilled =
        package.Open("gfx.pck", VFilePackage::Mode::Create, true) && package.AddFile(kMeasuredPath, measured);
    // Starts at 1 because the measured file is already the first entry.
    for (std::int64_t i = 1; i < entryCount && bFilled; ++i)
        bFilled = package.AddFile(PrintLine("gfx\\stage%d\\effect%d.gfx", i % kFolderCount, i), measured.first(4));
    // Close comes first in the condition so that it runs even when filling failed.
    return package.Close() && bFilled;
}

/// Opens a file of a scrambled package by name, turn about with zlib alone on the same bytes. The aim is a
/// "ratio" of 1.2 at most.
void ReadPackedFile(benchmark::State& state)
{
    const TempProgramFolder folder;
    const Bytes content = EffectLikeText(static_cast<std::size_t>(state.range(1)));
    Bytes compressed(content.size());
    std::size_t compressedSize = compressed.size();
    VFilePackage::Compress(content.data(), content.size(), compressed.data(), &compressedSize);
    if (!FillPackage(state.range(0), content) || !g_VFilePackMan.OpenFilePackage("gfx.pck", false, true))
        state.SkipWithError("the package cannot be made");

    Bytes output(content.size());
    Clock::duration ours{};
    Clock::duration baseline{};
    for (auto _ : state) {
        const auto start = Clock::now();
        // The temporary is destroyed within this statement, so its cleanup counts towards our
        // time.
        if (!VFileImage().Open(kMeasuredPath, VFOPEN_READ))
            state.SkipWithError("the file cannot be read");
        const auto middle = Clock::now();
        // Set anew each time, because uncompress takes the capacity here and overwrites it with
        // the length it produced.
        uLongf size = output.size();
        benchmark::DoNotOptimize(uncompress(output.data(), &size, compressed.data(), compressedSize));
        baseline += Clock::now() - middle;
        ours += middle - start;
    }
    state.counters["ratio"] = std::chrono::duration<double>(ours) / baseline;
    g_VFilePackMan.CloseAllPackages();
    VFFinalize();
}

BENCHMARK(ReadPackedFile)
    ->ArgNames({"entries", "bytes"})
    ->ArgsProduct({{10, 50'000}, {16 << 10, 256 << 10}})
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
