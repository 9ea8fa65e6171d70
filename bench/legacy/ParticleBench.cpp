/*
 * Times one tick of a spray together with building its quads, without drawing them. The spray is
 * loaded from a record in memory and run until its particle count is steady.
 */
#include "bench/AllocationCount.h"
#include "legacy/particles/V3DSuperSpray.h"
#include "support/foundation/MemoryFile.h"
#include "support/legacy/LegacyRig.h"

#include <benchmark/benchmark.h>

namespace {

void UpdateAndBuild1024Particles(benchmark::State& state)
{
    constexpr int kLife = 128;
    LegacyRig rig;
    MemoryFile record(SprayRecord({{"UseRate", "8"},
                                   {"Life", std::to_string(kLife)},
                                   {"Speed", "0.01"},
                                   {"OffAxisSpread", "60"},
                                   {"SpinTime", "30"}}));
    V3DSuperSpray spray;
    V3DParticleQuads quads;
    // The order matters: the quads are sized from parameters and a capacity that are read after
    // the spray has loaded, been created and started.
    if (!(spray.Load(&rig.Device(), &record) && spray.Create() && spray.Start()
          && quads.Create(rig.Device(), spray.Params(), spray.GetCapacity())))
        return state.SkipWithError("the spray did not start");
    // Two lifetimes, 256 ticks. At 8 new particles a tick and a life of 128, 8 * 128 = 1024 are
    // alive.
    for (int frame = 0; frame < 2 * kLife; ++frame)
        spray.TickAnimation();

    const std::size_t before = CountAllocations();
    for (auto _ : state) {
        spray.TickAnimation();
        benchmark::DoNotOptimize(quads.Build(rig.viewport, spray.Params(), spray.GetParticles(), {}));
    }
    const std::size_t allocations = CountAllocations() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["particles"] = static_cast<double>(spray.GetParticleCount());
}
BENCHMARK(UpdateAndBuild1024Particles)->Unit(benchmark::kMicrosecond);

} // namespace
