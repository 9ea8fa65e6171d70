/*
 * Writes a skin model of 60 swaying bones to a temporary folder, loads it for one or more dancers,
 * and times their animation updates. The rows vary the number of keys and of dancers separately,
 * so each can be set against the first.
 */
#include "bench/AllocationCount.h"
#include "engine/math/V3DRotation.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/skin/ArmModel.h"
#include "support/skin/SkinRig.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kBones = 60;
constexpr int kStepMs = 17;

/// A tree of bones that all sway.
ArmModel MakeDancer(int keys)
{
    ArmModel dancer;
    dancer.skeleton = {};
    TrackSetDesc sway{.lastFrame = keys - 1};
    for (int bone = 0; bone < kBones; ++bone) {
        // A binary tree: bones 1 and 2 hang from bone 0, and 3 and 4 from bone 1. A parent's index
        // is lower than its child's, so it is added first.
        dancer.skeleton.AddBone("Bone" + std::to_string(bone), bone == 0 ? -1 : (bone - 1) / 2, V3DTranslate(g_vAxisY));
        sway.Animate(bone, [bone](int frame) {
            const float wave = std::sin(0.2f * static_cast<float>(frame + bone));
            return V3DPose{{0.1f * wave, 1, 0}, AxisAngleToQuat(g_vAxisZ, wave)};
        });
    }
    dancer.trackSets = {{"sway.stck", sway}};
    dancer.model.skins.clear();
    dancer.model.actions = {{"sway", 0, static_cast<float>(sway.lastFrame), "sway.stck"}};
    return dancer;
}

/// The cost should not depend on the keys, and be in proportion to the dancers.
void UpdateDancers(benchmark::State& state)
{
    const TempProgramFolder folder;
    SkinRig rig(folder);
    MakeDancer(static_cast<int>(state.range(0))).Write(folder);

    std::vector<V3DSkinModel> dancers(state.range(1));
    for (V3DSkinModel& dancer : dancers) {
        if (!dancer.Init(&rig.engine) || !dancer.Load(ArmModel::kPath))
            return state.SkipWithError("the dancer did not load");
        dancer.PlayActionByName("sway", 0, -1, 0);
        // Run once untimed, so that any one-time work of a first update is left out.
        dancer.Update(kStepMs);
    }

    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = CountAllocations();
        for (V3DSkinModel& dancer : dancers)
            dancer.Update(kStepMs);
        allocations += CountAllocations() - before;
    }
    // The sum over all iterations and dancers, not a figure for one update.
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(UpdateDancers)->ArgNames({"keys", "dancers"})->Args({30, 1})->Args({3000, 1})->Args({30, 12});

} // namespace
