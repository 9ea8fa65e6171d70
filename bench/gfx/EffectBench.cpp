#include "bench/AllocationCount.h"
#include "formats/gfx/EffectWriter.h"
#include "support/gfx/GfxTest.h"

#include <benchmark/benchmark.h>

namespace {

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
    state.counters["allocations"] = benchmark::Counter(CountAllocations() - before, benchmark::Counter::kAvgIterations);
    state.counters["draws"] = rig.Device().GetFrameCounts().iDraws;
}

/// It happens in mid-frame, so it must stay under 1.7 ms.
void LoadTwentyElements(benchmark::State& state)
{
    const TempProgramFolder folder;
    GfxRig rig(folder);
    folder.Write("Gfx\\twenty.gfx", EncodeEffect(*MakePatches(rig, 20)));
    for (auto _ : state) {
        if (!GetGfxResMan()->LoadGfx(&rig.Device(), "twenty.gfx"))
            state.SkipWithError("the effect did not load");
    }
}

BENCHMARK(ThousandPatches)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadTwentyElements)->Unit(benchmark::kMillisecond);

} // namespace
