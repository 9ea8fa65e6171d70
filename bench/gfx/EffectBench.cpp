/*
 * Measures effects in three ways: ticking and drawing many decals, loading a small effect from
 * disk, and ticking particle systems while filling their vertices. The first two build their
 * effect with MakePatches, and the loading benchmark encodes it to a file first. The two frame
 * benchmarks run frames before they start counting allocations, so the counters describe a
 * warmed-up state.
 */
#include "bench/AllocationCount.h"
#include "formats/gfx/EffectWriter.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "support/gfx/GfxTest.h"

#include <benchmark/benchmark.h>

namespace {

// Places decals in rows of 40, 0.3 apart. The row comes from an integer division, so patch 41
// stands in column 1, row 1, at (-5.7, -3.7, 0). The two controls go on the first key point of
// each decal.
std::unique_ptr<V3DGFXEx> MakePatches(const GfxRig& rig, int count)
{
    auto pEffect = rig.MakeEffect();
    for (int i = 0; i < count; ++i) {
        const GFX_KEY_POINT key{.vPos = {i % 40 * 0.3f - 6, i / 40 * 0.3f - 4, 0}, .fScale = 0.1f};
        V3DGFXKeyPoint& keyPoint =
            rig.AddElement(*pEffect, GfxElementType::Decal3D, key).GetKeyPointSet().GetKeyPoints()[0];
        keyPoint.AddCtrl(CreateKeyPointCtrl(GfxCtrlType::SelfRotate));
        keyPoint.AddCtrl(CreateKeyPointCtrl(GfxCtrlType::ColorTrans));
    }
    return pEffect;
}

/// A tick and a frame of 1,000 patches, in the palette mode of that number.
void ThousandPatches(benchmark::State& state)
{
    const TempProgramFolder folder;
    GfxRig rig(folder, static_cast<GfxPaletteMode>(state.range(0)));
    const auto pEffect = MakePatches(rig, 1000);
    pEffect->Start();
    const auto frame = [&] {
        pEffect->TickAnimation(16);
        rig.engine.BeginRender();
        GetGfxResMan()->QueueGfx(*pEffect);
        GetGfxResMan()->Render3DGfx(&rig.viewport);
        rig.engine.EndRender();
        rig.engine.Present();
    };
    frame();
    const std::size_t before = CountAllocations();
    for (auto _ : state)
        frame();
    // kAvgIterations divides the total by the number of iterations, which gives allocations per
    // frame.
    state.counters["allocations"] = benchmark::Counter(CountAllocations() - before, benchmark::Counter::kAvgIterations);
    state.counters["draws"] = rig.Device().GetFrameCounts().iDraws;
    state.counters["palette_size"] = GetGfxResMan()->GetSlotMan().GetPalette().GetSize();
}

/// It happens in mid-frame, so it must stay under 1.7 ms.
void LoadTwentyElements(benchmark::State& state)
{
    const TempProgramFolder folder;
    GfxRig rig(folder);
    folder.Write("Gfx\\twenty.gfx", EncodeEffect(*MakePatches(rig, 20)));
    for (auto _ : state) {
        // The name is given without the Gfx folder that the file was written to.
        if (!GetGfxResMan()->LoadGfx(&rig.Device(), "twenty.gfx"))
            state.SkipWithError("the effect did not load");
    }
}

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
    // Sized for one system, with room for eight vertices per particle. Each system writes from the
    // start again, over the one before, so the buffer need not grow with their number.
    std::vector<GfxVertex> vertices(8 * V3DGFXParticleSystem::kMaxParticles);
    int written = 0;
    const auto frame = [&] {
        pEffect->TickAnimation(16);
        // Reset in every frame, so that the counter at the end covers one frame and not the sum of
        // them.
        written = 0;
        for (const auto& pSystem : pEffect->GetElements())
            written += pSystem->FillVertexBuffer(vertices.data(), 0, &rig.viewport);
    };
    pEffect->Start();
    // 100 ticks of 16 add up to 1600, more than the kTTL of 1000, so the systems have filled
    // before the measuring starts.
    for (int i = 0; i < 100; ++i)
        frame();
    const std::size_t before = CountAllocations();
    for (auto _ : state)
        frame();
    state.counters["allocations"] = benchmark::Counter(CountAllocations() - before, benchmark::Counter::kAvgIterations);
    // Four vertices make a particle; the figure is that of the last frame.
    state.counters["particles"] = written / 4;
}

// The first argument is the number of systems, the second switches k3DParticle.
BENCHMARK(FullParticleSystems)->ArgsProduct({{3, 27}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(ThousandPatches)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadTwentyElements)->Unit(benchmark::kMillisecond);

} // namespace
