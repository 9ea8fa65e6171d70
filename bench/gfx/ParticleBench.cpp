/*
 * Measures the processor's side of full particle systems: each frame ticks one effect and has its
 * elements write their vertices into a shared buffer, with no drawing. Untimed frames come first,
 * so that the timed ones meet a steady number of particles.
 */
#include "bench/AllocationCount.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "support/gfx/GfxTest.h"

#include <benchmark/benchmark.h>

namespace {

/// A tick and the vertices of that many full systems, flat on the screen or in the world. 27 hold 20,000 particles,
/// which must stay under 3.3 ms.
void FullParticleSystems(benchmark::State& state)
{
    const TempProgramFolder folder;
    GfxRig rig(folder);
    const auto pEffect = rig.MakeEffect();
    for (int i = 0; i < state.range(0); ++i) {
        V3DGFXElement& system = rig.AddElement(*pEffect, GfxElementType::BoxParticles);
        system.SetProperty(V3DGFXEmitter::kEmissionRate, float{V3DGFXParticleSystem::kMaxParticles});
        system.SetProperty(V3DGFXEmitter::kTTL, 1000);
        system.SetProperty(V3DGFXEmitter::kSpeed, 1.0f);
        system.SetProperty(V3DGFXParticleSystem::k3DParticle, state.range(1) != 0);
    }
    std::vector<GfxVertex> vertices(8 * V3DGFXParticleSystem::kMaxParticles);
    int written = 0;
    const auto frame = [&] {
        pEffect->TickAnimation(16);
        written = 0;
        // Offset 0 for every system: each overwrites the vertices of the one before, and just the
        // counts are added up.
        for (const auto& pSystem : pEffect->GetElements())
            written += pSystem->FillVertexBuffer(vertices.data(), 0, &rig.viewport);
    };
    pEffect->Start();
    for (int i = 0; i < 100; ++i)
        frame();
    const std::size_t before = CountAllocations();
    for (auto _ : state)
        frame();
    state.counters["allocations"] = benchmark::Counter(CountAllocations() - before, benchmark::Counter::kAvgIterations);
    state.counters["particles"] = written / 4;
}

BENCHMARK(FullParticleSystems)->ArgsProduct({{3, 27}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
