#include "foundation/random/VRandom.h"
#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLCritterKind.h"
#include "scene/critters/CHLFlockBehaviour.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFrameMs = 16;

/// A tick of a flock of swimmers that keep together, without models: the steering alone. Each weighs every other,
/// so the time grows with the square of the number.
void FlockTick(benchmark::State& state)
{
    VSeedRand(1);
    const std::unique_ptr<CHLFlockBehaviour> pBehaviour =
        CreateFlockBehaviour(CHLFlockBehaviour::kBoids, g_vOrigin, nullptr);
    CHLCritterFlock flock;
    flock.SetBehaviour(pBehaviour.get());
    flock.m_fRadius = 10;
    for (int i = 0; i < state.range(); ++i) {
        std::unique_ptr<CHLCritter> pCritter = CreateCritter(CRITTER_SWIM_C);
        pCritter->Reset();
        flock.Add(std::move(pCritter));
    }
    flock.Scatter();
    for (auto _ : state)
        flock.Tick(nullptr, nullptr, kFrameMs);
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(FlockTick)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
