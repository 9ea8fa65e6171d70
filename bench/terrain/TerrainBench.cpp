/*
 * Times terrain frames, block decoding and water drawing on generated data. The frame benchmark
 * compares a large and a small terrain under the same view radius, and reports the ratio of their
 * times beside that of the blocks they hold, so a cost that follows the size of the map shows up.
 */
#include "formats/terrain/WaterWriter.h"
#include "foundation/file/VFileModule.h"
#include "support/foundation/MemoryFile.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/terrain/TerrainRig.h"
#include "terrain/water/V3DTerrainWater.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr float kViewRadius = 64;

struct Folder : TempProgramFolder {
    Folder() { VFInit(); }
    ~Folder() { VFFinalize(); }
};

// With cells of 1 and 32 cells to a block, 8 blocks a side span 256 units and 32 span 1024. The
// second layer covers only the half where x is positive.
TerrainDesc Hills(int blocks)
{
    TerrainDesc desc;
    desc.iBlocks = blocks;
    desc.iBlockGrid = 32;
    desc.fCellSize = 1;
    desc.iBlocksPerSubTerrain = 4;
    desc.height = [](float x, float z) { return std::sin(x / 5) * std::cos(z / 7); };
    desc.aLayers = {{"green.dds"}, {"red.dds", [](float x, float) { return x > 0 ? 255 : 0; }}};
    return desc;
}

/// Frames of a terrain with 16 times the area, in turn with those of a small one.
void TerrainFrame(benchmark::State& state)
{
    const Folder folder;
    TerrainRig rig(folder);
    rig.Write(Hills(8));
    const auto pSmall = rig.Load(kViewRadius);
    rig.Write(Hills(32));
    const auto pLarge = rig.Load(kViewRadius);

    const auto timeFrame = [&](V3DTerrain2& terrain) {
        const auto start = std::chrono::steady_clock::now();
        terrain.Update(16, &rig.camera, g_vOrigin);
        rig.Show(terrain);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    timeFrame(*pSmall);
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        small += timeFrame(*pSmall);
        large += timeFrame(*pLarge);
    }
    const auto blocksHeld = [](const V3DTerrain2& terrain) {
        // The factor 1.0 makes the product a double, so that the ratio is not an integer division.
        return 1.0 * terrain.GetActiveRect().Width() * terrain.GetActiveRect().Height();
    };
    state.counters["time_ratio"] = large / small;
    state.counters["blocks_ratio"] = blocksHeld(*pLarge) / blocksHeld(*pSmall);
}
BENCHMARK(TerrainFrame)->Unit(benchmark::kMillisecond);

/// Each step jumps to nine other blocks.
void DecodeBlocks(benchmark::State& state)
{
    const Folder folder;
    TerrainRig rig(folder);
    TerrainDesc desc = Hills(8);
    desc.bCompressed = desc.bQuantised = state.range(0) != 0;
    rig.Write(desc);
    V3DTerrain2 terrain;
    terrain.Init(&rig.engine, 1, 1, true, false);
    terrain.Load(TerrainRig::kPath, 0, 0);

    // The sign flips before each update, so the eye goes to -100 first, then to 100. The 200 units
    // between are over six blocks of 32, so the blocks next to one place are not those next to the
    // other.
    float x = 100;
    for (auto _ : state)
        terrain.Update(0, nullptr, {x = -x, 0, 0});
    state.SetItemsProcessed(9 * state.iterations());
}
BENCHMARK(DecodeBlocks)->ArgName("packed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// A lake of 32 x 32 cells around the eye.
void DrawAreas(benchmark::State& state)
{
    const Folder folder;
    TerrainRig rig(folder);
    V3DTerrainWater water;
    water.Init(&rig.Device(), &rig.viewport, &rig.camera, 4000, 4000);
    MemoryFile file(EncodeWaterArea({.iWidth = 32, .aCells = Bytes(32 * 32, 1)}));
    auto pArea = std::make_unique<V3DWaterArea>();
    pArea->Load(&water, &file);
    // Loaded before this, as pArea is empty once its ownership has moved to the water.
    water.AddWaterArea(std::move(pArea));

    for (auto _ : state)
        rig.Frame([&] { water.Render(nullptr, &rig.viewport, true); });
}
BENCHMARK(DrawAreas)->Unit(benchmark::kMillisecond);

} // namespace
