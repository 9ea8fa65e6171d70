#include "bench/AllocationCount.h"
#include "models/data/CHCModelStaticData.h"
#include "support/models/ModelTest.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kKeyBarModels = 39;
constexpr int kFrameMs = 16;

/// Allocations are counted in the models' own work, not in the drawing of what they queue.
void TickAndRenderDancerAndKeyBar(benchmark::State& state)
{
    const TempProgramFolder folder;
    const NoSoundCard noSoundCard;
    ModelRig rig(folder);
    ArmModel().Write(folder);
    PlainEffect{.type = GfxElementType::Decal2D}.Write(folder, "key.gfx");

    HcmDesc dancer{.skinModelPath = ArmModel::kPath}, key;
    dancer.AddAction("play", hcm::kEndless).AddBaseAct("bend");
    key.AddAction("play").AddGfx("key.gfx");
    folder.Write("dancer.hcm", EncodeHcm(dancer));
    folder.Write("key.hcm", EncodeHcm(key));

    std::vector<CHCModel> models(1 + kKeyBarModels);
    for (CHCModel& model : models) {
        if (!model.Load(&model == &models.front() ? "dancer.hcm" : "key.hcm") || !model.PlayActionByName("play"))
            return state.SkipWithError("a model did not load");
    }

    std::size_t allocations = 0;
    const auto frame = [&] {
        rig.engine.BeginRender();
        const std::size_t before = CountAllocations();
        for (CHCModel& model : models) {
            model.Tick(kFrameMs);
            model.Render(&rig.viewport);
        }
        allocations += CountAllocations() - before;
        rig.DrawAllQueued();
        rig.engine.EndRender();
    };

    frame();
    frame();
    allocations = 0;
    for (auto _ : state)
        frame();
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(TickAndRenderDancerAndKeyBar)->Unit(benchmark::kMicrosecond);

void ParseCombinedActions(benchmark::State& state)
{
    const TempProgramFolder folder;
    HcmDesc desc;
    for (int i = 0; i < state.range(); ++i)
        desc.AddAction("dance" + std::to_string(i)).AddBaseAct("bend").AddGfx("glow.gfx", "HH_grip");
    folder.Write("many.hcm", EncodeHcm(desc));

    for (auto _ : state) {
        if (!CHCModelStaticData().Load("many.hcm"))
            return state.SkipWithError("the file did not load");
    }
    state.SetComplexityN(state.range());
}
BENCHMARK(ParseCombinedActions)->Range(64, 4096)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace
