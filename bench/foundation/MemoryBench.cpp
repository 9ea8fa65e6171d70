/*
 * Compares VMemAlloc and VMemFree with malloc and free on one pattern of blocks.
 */
#include "foundation/memory/VMemory.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

/// Takes a thousand blocks of mixed small sizes, then gives them back.
template <void* Allocate(std::size_t), void Free(void*)>
void SmallBlocks(benchmark::State& state)
{
    constexpr std::size_t kBlocks = 1000;
    void* blocks[kBlocks];
    for (auto _ : state) {
        // Sizes lie between 1 and 256 bytes: block 7 gets 1 + 259 % 256 = 4.
        for (std::size_t i = 0; i < kBlocks; ++i)
            blocks[i] = Allocate(1 + i * 37 % 256);
        benchmark::DoNotOptimize(blocks);
        for (void* block : blocks)
            Free(block);
    }
    // One item is an allocation with its release.
    state.SetItemsProcessed(state.iterations() * kBlocks);
}

BENCHMARK(SmallBlocks<VMemAlloc, VMemFree>);
BENCHMARK(SmallBlocks<std::malloc, std::free>);

} // namespace
