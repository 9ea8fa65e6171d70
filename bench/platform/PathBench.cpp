/*
 * Times os::ResolvePath on a path given in its exact case and in the wrong case, with 10 and with
 * 5000 files in the folder, and reports how many folder scans the lookups made.
 */
#include "platform/os/FileSystem.h"
#include "platform/os/Format.h"
#include "platform/os/Path.h"
#include "support/platform/TempFolder.h"

#include <benchmark/benchmark.h>

namespace {

/// The time should not depend on how many files the folder holds.
void ResolvePath(benchmark::State& state, const char* path)
{
    const TempFolder folder;
    os::SetProgramFolder(folder.OnDisk());
    os::CreateFolders("Models\\Textures");
    for (int i = 0; i < state.range(); ++i)
        os::WriteWholeFile(os::Format("Models\\Textures\\Skin%d.dds", i), "");

    // Taken after the setup, so that scans caused by creating the files are not counted.
    const std::uint64_t scansBefore = os::FolderScanCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(os::ResolvePath(path));
    state.counters["folder_scans"] = static_cast<double>(os::FolderScanCount() - scansBefore);
}

BENCHMARK_CAPTURE(ResolvePath, ExactCase, "Models\\Textures\\Skin7.dds")->Arg(10)->Arg(5000);
BENCHMARK_CAPTURE(ResolvePath, WrongCase, "models\\textures\\SKIN7.DDS")->Arg(10)->Arg(5000);

} // namespace
