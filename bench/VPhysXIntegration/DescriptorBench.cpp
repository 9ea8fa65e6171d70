#include "VPhysXIntegration/descriptors/VPhysXObjectDescManager.h"
#include "support/VPhysXIntegration/PhysicsFiles.h"
#include "support/foundation/TempProgramFolder.h"

#include <benchmark/benchmark.h>

namespace {

/// The time should grow in line with the number of descriptors, each of which brings two names of its own.
void LoadAndClonePhysicsFile(benchmark::State& state)
{
    const TempProgramFolder folder; // For the log that the file layer opens.
    VPhysXObjectDescArray descs;
    for (int i = 0; i < state.range(); ++i) {
        auto pBody = PhysicsBody({("Actor" + std::to_string(i)).c_str()}).Clone();
        pBody->SetName(("Body" + std::to_string(i)).c_str());
        descs.Add(std::move(pBody));
    }
    const Bytes file = SavedPhysics(descs);

    for (auto _ : state) {
        VPhysXObjectDescManager manager;
        VPhysXMemoryReadBuffer stream(file);
        if (!manager.LoadFromStream(&stream, "a.gphy"))
            state.SkipWithError("the file did not load");
        VPhysXObjectDescArray clones = manager.GetObjectDescs();
        benchmark::DoNotOptimize(clones);
    }
    state.SetComplexityN(state.range());
    state.SetItemsProcessed(state.iterations() * state.range());
}

BENCHMARK(LoadAndClonePhysicsFile)
    ->RangeMultiplier(4)
    ->Range(64, 16384)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
