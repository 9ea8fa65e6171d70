#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "gfx/resources/GfxResMan.h"
#include "scene/collision/CHCShadowGrid.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/world/CHCWorld.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/model/V3DSkinModelMan.h"
#include "skin/render/V3DSkinRender.h"
#include "support/content/StarterFolder.h"
#include "support/scene/world/SceneHostRig.h"
#include "terrain/land/V3DTerrain2Env.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr const char* kStage = "Maps\\starter\\starter.hcwld";

/// What the game sets up before it opens a stage, at 1024 x 768: terrain, skinned models and effects.
EngineRig::Options StageEngine()
{
    return {.width = 1024, .height = 768, .prepare = [](V3DEngine& engine, gpu::Adapter&) {
                engine.AddModule(std::make_unique<V3DTerrain2Module>());
                engine.AddModule(std::make_unique<V3DSkinMan>());
                engine.AddModule(std::make_unique<V3DSkinModelMan>());
            }};
}

/// The starter stage opened through the world alone, without the game.
struct Stage {
    Stage() : rig(StageEngine()), host(rig)
    {
        rig.engine.GetSkinMan()->LoadSkinModelVertexShaders("Configs\\skinmodelvs.cfg");
        GetGfxResMan()->Init(&rig.Device());
    }
    ~Stage()
    {
        world.reset();
        GetGfxResMan()->Release();
    }

    bool Load()
    {
        world.reset();
        world.emplace(host);
        return world->Init() && world->LoadWorld(kStage);
    }

    void Tick(int milliseconds)
    {
        world->Tick(milliseconds);
        rig.engine.TickAnimation();
    }

    /// The stage and what it queued of skinned models and effects, finished by the driver but not read back.
    void Show()
    {
        // The device's reset would switch the fog on, whose values the stage sets.
        rig.Device().SetFogEnable(true);
        rig.engine.BeginRender();
        rig.viewport.Active();
        rig.viewport.ClearDevice();
        world->Render(&rig.viewport);
        V3DSkinRender& skins = *rig.engine.GetSkinMan()->GetCurSkinRender();
        skins.Render(&rig.viewport, false);
        skins.ResetRenderInfo(false);
        skins.RenderAlpha(&rig.viewport);
        skins.ResetRenderInfo(true);
        GfxResMan& effects = *GetGfxResMan();
        effects.PrepareRenderLists();
        effects.Render3DGfx(&rig.viewport);
        rig.engine.EndRender();
        rig.engine.Present();
    }

    StarterProgramFolder folder;
    EngineRig rig;
    SceneHostRig host;
    std::optional<CHCWorld> world;
};

/// Opening the starter stage, after it was opened once, so that the disk's cache holds its files.
void StageLoad(benchmark::State& state)
{
    Stage stage;
    if (!stage.Load())
        return state.SkipWithError("the starter stage did not load");
    for (auto _ : state) {
        if (!stage.Load())
            return state.SkipWithError("the starter stage did not load");
    }
}
BENCHMARK(StageLoad)->Unit(benchmark::kMillisecond);

/// The receivers of the dancer's shadow volume where she stands: 2 above her, cast 4 down, of radius 2.
void ShadowReceivers(benchmark::State& state)
{
    Stage stage;
    if (!stage.Load() || !stage.host.dancers)
        return state.SkipWithError("the starter stage did not load with its dancer");
    // The stage brings in its scenery, and the grid its triangles, over its first seconds.
    for (int elapsed = 0; elapsed < 4000; elapsed += 50)
        stage.Tick(50);
    SHADOWRECEIVERS request;
    request.vPos = stage.host.dancers->vPos + V3DVECTOR3(0, 2, 0);
    request.vDir = {0, -4, 0};
    request.fRadius1 = request.fRadius2 = 2;
    request.bEnabled = true;
    CHCShadowGrid& grid = *stage.world->GetOrnamentMan()->GetShadowGrid();
    for (auto _ : state) {
        request.aIndices.clear();
        request.aVertices.clear();
        grid.GetReceivers(request);
        benchmark::DoNotOptimize(request.aIndices.data());
    }
    state.counters["triangles"] = static_cast<double>(request.aIndices.size() / 3);
}
BENCHMARK(ShadowReceivers)->Unit(benchmark::kMicrosecond);

/// Frames of the stage at 1024 x 768 from its camera record, ticked 17 ms each.
void StageWorldFrame(benchmark::State& state)
{
    Stage stage;
    if (!stage.Load())
        return state.SkipWithError("the starter stage did not load");
    for (int frame = 0; frame < 10; ++frame) {
        stage.Tick(17);
        stage.Show();
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        stage.Tick(17);
        stage.Show();
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(StageWorldFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

} // namespace
