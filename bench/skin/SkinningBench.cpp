/*
 * Times one call of V3DBonePalette::Blend, with a palette made from the loaded arm model and a
 * vertex whose weight is split evenly over its bones.
 */
#include "skin/mesh/V3DBonePalette.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/skin/ArmModel.h"
#include "support/skin/SkinRig.h"

#include <benchmark/benchmark.h>

namespace {

/// The time for one vertex, of one, two or four bones.
void SoftwareSkinningOfAVertex(benchmark::State& state)
{
    const TempProgramFolder folder;
    ArmModel().Write(folder);
    SkinRig rig(folder, V3DSkinMethod::Software, {32, 32});
    const auto pModel = rig.LoadModel(ArmModel::kPath);
    pModel->UpdateBlendMatrices();
    const V3DBonePalette palette(*pModel, *pModel->GetSkins()[0].pSkin);

    V3DSKINVERTEX vertex{.pos = {1, 2, 3}, .weights = {}, .bones = {0, 1, 2, 3}, .normal = g_vAxisY};
    // For two bones the first two weights become 0.5 and the others stay zero. The minimum keeps
    // the fill inside the array if it holds fewer weights than there are bones.
    std::fill_n(vertex.weights.begin(), std::min(state.range(0), std::ssize(vertex.weights)), 1.0f / state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(palette.Blend(vertex));
}

BENCHMARK(SoftwareSkinningOfAVertex)->ArgName("bones")->Arg(1)->Arg(2)->Arg(4);

} // namespace
