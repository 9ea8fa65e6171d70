#include "foundation/file/VFileModule.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/scene/plants/GrassRig.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCells = 128;
constexpr float kVisibleDist = 40;

struct Folder : TempProgramFolder {
    Folder() { VFInit(); }
    ~Folder() { VFFinalize(); }
};

/// A field of 128 x 128 cells, fully grown, with the camera above its middle.
struct Field {
    explicit Field(bool shaders) : rig(folder, shaders)
    {
        CHLGrassTypeParams params;
        params.fVisibleDist = kVisibleDist;
        CHLGrassType& type = *rig.AddType(params);
        pMap = rig.AddMap(type, kCells, kCells, 0.5f, [](int, int) { return true; });
        rig.Look({0, 8, -20}, g_vOrigin);
    }

    Folder folder;
    GrassRig rig;
    CHLGrassBitsMap* pMap = nullptr;
};

/// Building every block in the camera's range, after they were all freed.
void GrassBuilding(benchmark::State& state)
{
    Field field(true);
    // Still within the map's range, so its tick frees every block, but beyond its last column.
    const V3DVECTOR3 far(80, 8, 0);
    std::int64_t blades = 0;
    for (auto _ : state) {
        state.PauseTiming();
        field.rig.land.Tick(far, 30);
        state.ResumeTiming();
        field.rig.Tick();
        for (const CHLGrassBlock* pBlock : field.pMap->GetActiveBlocks())
            blades += pBlock->GetBladeCount();
    }
    state.counters["blades"] = benchmark::Counter(static_cast<double>(blades), benchmark::Counter::kIsRate);
}
BENCHMARK(GrassBuilding)->Unit(benchmark::kMillisecond);

/// Frames of the built field, on the wave shader and on the fixed pipeline.
void GrassFrame(benchmark::State& state)
{
    Field field(state.range(0) != 0);
    field.rig.Tick();
    for (auto _ : state) {
        field.rig.Tick();
        field.rig.Show();
    }
    state.counters["faces"] = field.rig.land.GetFaceCount();
}
BENCHMARK(GrassFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
