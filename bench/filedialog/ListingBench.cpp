/*
 * Times listing a folder and sorting it by size.
 */
#include "filedialog/CFolderBrowser.h"
#include "platform/os/Format.h"
#include "support/foundation/TempProgramFolder.h"

#include <benchmark/benchmark.h>

namespace {

/// Goal: 5,000 files cost at most 15 times 500.
void ListAndSortFiles(benchmark::State& state)
{
    const TempProgramFolder folder;
    // 10007 is prime, so the names are distinct but scattered: 1 gives 7919, 2 gives 5831.
    for (int i = 0; i < state.range(); ++i)
        folder.Write(os::Format("Textures\\%d.tga", i * 7919 % 10007), "x");

    CFolderBrowser browser("Textures");
    for (auto _ : state) {
        browser.List();
        browser.SortByBytes();
    }
}
BENCHMARK(ListAndSortFiles)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
