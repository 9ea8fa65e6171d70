/*
 * Times whole frames of three kinds of geometry: a lit model filled to its vertex limit, textured
 * quads pushed through the vertex collector, and wire boxes with flat rectangles. Each benchmark
 * sets up a MeshRig and hands its drawing to TimeFrames as a callback, which runs it once untimed,
 * then in the timed loop, then once more to count allocations. Tile supplies the positions for all
 * three.
 */
#include "bench/AllocationCount.h"
#include "engine/collectors/V3DFlatCollector.h"
#include "engine/collectors/V3DVertexCollector.h"
#include "engine/collectors/V3DWireCollector.h"
#include "engine/litmodel/V3DLitModel.h"
#include "engine/litmodel/V3DLitModelRender.h"
#include "formats/engine/LitModelWriter.h"
#include "support/engine/MeshRig.h"
#include "support/foundation/MemoryFile.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kQuadsPerRow = 150;

std::array<V3DVECTOR3, 4> Tile(int number)
{
    constexpr float kSide = 0.05f;
    const V3DVECTOR3 corner = V3DVECTOR3(number % kQuadsPerRow, number / kQuadsPerRow, 0) * kSide - V3DVECTOR3(4, 2, 0);
    return {corner, corner + V3DVECTOR3(kSide, 0, 0), corner + V3DVECTOR3(kSide, -kSide, 0),
            corner + V3DVECTOR3(0, -kSide, 0)};
}

/// Times warm frames, in which nothing may be allocated. Only reading the picture back does.
void TimeFrames(benchmark::State& state, MeshRig& rig, const std::function<void()>& draw)
{
    rig.Frame(draw);
    for (auto _ : state)
        rig.Frame(draw);
    state.counters["draws"] = rig.DrawCount();

    // The frame is spelled out here instead of calling rig.Frame, so that the count leaves out the
    // reading back.
    const std::size_t before = CountAllocations();
    rig.engine.TickAnimation();
    rig.engine.BeginRender();
    draw();
    rig.engine.EndRender();
    rig.engine.Present();
    state.counters["allocations"] = static_cast<double>(CountAllocations() - before);
}

void LitModelOf60000Vertices(benchmark::State& state)
{
    MeshRig rig;
    LitModelData data;
    data.meshes.resize(1);
    // Each quad adds four vertices, hence the division by 4.
    for (int quad = 0; quad < V3DLitModelRender::kMaxVertices / 4; ++quad)
        data.meshes[0].AddQuad(Tile(quad), kColorWhite);
    MemoryFile file(EncodeLitModel(data));
    V3DLitModel model;
    model.Load(&rig.Device(), &file);

    TimeFrames(state, rig, [&] {
        model.Render(&rig.viewport);
        rig.engine.GetLitModelRender()->Render(&rig.viewport);
    });
}
BENCHMARK(LitModelOf60000Vertices)->Unit(benchmark::kMillisecond)->UseRealTime();

void VertexCollectorOf1000Quads(benchmark::State& state)
{
    // Two triangles that share the diagonal from corner 0 to corner 2.
    constexpr std::uint16_t kIndices[] = {0, 1, 2, 0, 2, 3};
    MeshRig rig;
    V3DVertexCollector& collector = *rig.engine.GetVertexCollector();
    V3DVertexSlot* pSlot = collector.RegisterTexture(V3DVT_POS_COLOR_TEX1, nullptr, nullptr);

    TimeFrames(state, rig, [&] {
        for (int quad = 0; quad < 1000; ++quad) {
            const auto [a, b, c, d] = Tile(quad);
            const V3DLVERTEX corners[] = {{a}, {b}, {c}, {d}};
            collector.PushVertices(pSlot, V3DVT_POS_COLOR_TEX1, corners, 4, kIndices, 6);
        }
        rig.engine.RenderVertexCollector(&rig.viewport);
    });
}
BENCHMARK(VertexCollectorOf1000Quads)->Unit(benchmark::kMillisecond)->UseRealTime();

void WireBoxesAndFlatRectangles1000Each(benchmark::State& state)
{
    MeshRig rig;
    TimeFrames(state, rig, [&] {
        for (int shape = 0; shape < 1000; ++shape) {
            const V3DVECTOR3 center = Tile(shape)[0];
            rig.engine.GetWireCollector()->AddBox(center, g_vAxisZ, g_vAxisY, g_vAxisX, {0.02f, 0.02f, 0.02f},
                                                  kColorWhite);
            // Shape 250 passes 50, 2, 52, 4. The steps are 1 and the extent is 2, so neighbours
            // overlap.
            rig.engine.GetFlatCollector()->AddRect_2D(shape % 100, shape / 100, shape % 100 + 2, shape / 100 + 2,
                                                      kColorWhite);
        }
    });
}
BENCHMARK(WireBoxesAndFlatRectangles1000Each)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
