#include "engine/collectors/V3DVertexCollector.h"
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

void LitModelOf60000Vertices(benchmark::State& state)
{
    MeshRig rig;
    LitModelData data;
    data.meshes.resize(1);
    for (int quad = 0; quad < V3DLitModelRender::kMaxVertices / 4; ++quad)
        data.meshes[0].AddQuad(Tile(quad), kColorWhite);
    MemoryFile file(EncodeLitModel(data));
    V3DLitModel model;
    model.Load(&rig.Device(), &file);

    for (auto _ : state) {
        rig.Frame([&] {
            model.Render(&rig.viewport);
            rig.engine.GetLitModelRender()->Render(&rig.viewport);
        });
    }
    state.counters["draws"] = rig.DrawCount();
}
BENCHMARK(LitModelOf60000Vertices)->Unit(benchmark::kMillisecond)->UseRealTime();

void VertexCollectorOf1000Quads(benchmark::State& state)
{
    constexpr std::uint16_t kIndices[] = {0, 1, 2, 0, 2, 3};
    MeshRig rig;
    V3DVertexCollector& collector = *rig.engine.GetVertexCollector();
    V3DVertexSlot* pSlot = collector.RegisterTexture(V3DVT_POS_COLOR_TEX1, nullptr, nullptr);

    for (auto _ : state) {
        rig.Frame([&] {
            for (int quad = 0; quad < 1000; ++quad) {
                const auto [a, b, c, d] = Tile(quad);
                const V3DLVERTEX corners[] = {{a}, {b}, {c}, {d}};
                collector.PushVertices(pSlot, V3DVT_POS_COLOR_TEX1, corners, 4, kIndices, 6);
            }
            rig.engine.RenderVertexCollector(&rig.viewport);
        });
    }
    state.counters["draws"] = rig.DrawCount();
}
BENCHMARK(VertexCollectorOf1000Quads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
