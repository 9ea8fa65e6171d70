#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "game/CHCFrameTimes.h"
#include "platform/os/Clock.h"
#include "support/content/StarterFolder.h"
#include "support/game/GameRig.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

constexpr int kFrameMs = 17;
constexpr const char* kStage = "Maps\\starter\\starter.hcwld";

/// One frame as the editor's view makes it, on the running clock: the game's tick and the key bar's, then the
/// picture, finished by the driver. Fills the totals and the begin and end that the view measures.
CHCFrameTimes Frame(GameRig& rig)
{
    CHCFrameTimes& times = rig.game.GetFrameTimes();
    constexpr float kNoon = 0.5f;
    CHCLapTimer tickTimer;
    rig.game.Tick(kFrameMs, kNoon);
    rig.keyBar.Tick(kFrameMs);
    const int tickTime = tickTimer.Lap();
    times.iOtherTick +=
        tickTime - (times.iEventTick + times.iWorldTick + times.iPlayerTick + times.iGfxTick + times.iOtherTick);
    times.iTotalTick = tickTime;

    V3DEngine& engine = *rig.GetV3DEngine();
    V3DViewport& viewport = *rig.GetV3DViewport();
    CHCLapTimer frameTimer;
    CHCLapTimer stageTimer;
    engine.BeginRender();
    viewport.Active();
    viewport.ClearDevice();
    int beginEnd = stageTimer.Lap();
    rig.game.Render(&viewport);
    rig.keyBar.Render(&viewport);
    stageTimer.Lap();
    engine.EndRender();
    engine.Present();
    beginEnd += stageTimer.Lap();
    times.iBeginEndRender = beginEnd;
    times.iTotalRender = frameTimer.Lap();
    return times;
}

/// Frames a second, and the mean of each stage time in microseconds.
void RunFrames(benchmark::State& state, GameRig& rig)
{
    // The stage times are read from the program's clock, which the rig stopped.
    os::ResumeClocks();
    // The first frames load what the picture needs.
    for (int frame = 0; frame < 10; ++frame)
        Frame(rig);

    std::array<double, kFrameTimeLines.size()> sums{};
    std::int64_t frames = 0;
    for (auto _ : state) {
        const CHCFrameTimes times = Frame(rig);
        for (std::size_t line = 0; line < sums.size(); ++line)
            sums[line] += times.*kFrameTimeLines[line].pTime;
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    for (std::size_t line = 0; line < sums.size(); ++line) {
        std::string name = kFrameTimeLines[line].szFormat;
        name = name.substr(0, name.find(':'));
        state.counters[name + " us"] = sums[line] / static_cast<double>(frames);
    }
}

/// The preview at 1024 x 768: the starter dancer in her idle, the ground grid and the key bar.
void PreviewFrame(benchmark::State& state)
{
    const StarterProgramFolder folder;
    GameRig rig(folder);
    if (!rig.Start() || !rig.game.GetPlayer())
        return state.SkipWithError("the game did not start with its dancer");
    RunFrames(state, rig);
}
BENCHMARK(PreviewFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

/// The starter stage with the dancer at 1024 x 768: with her shadow, the glow and the screens as the game starts, and
/// with none of these passes, to tell what they cost.
void StageFrame(benchmark::State& state)
{
    const bool passes = state.range(0) != 0;
    const StarterProgramFolder folder;
    GameRig rig(folder);
    if (!rig.Start() || !rig.game.GetPlayer() || !rig.game.LoadWorld(kStage))
        return state.SkipWithError("the game did not open the starter stage");
    rig.game.EnableShadow(passes);
    rig.game.EnableFullGlow(passes);
    rig.game.EnableScreenRender(passes);
    RunFrames(state, rig);
}
BENCHMARK(StageFrame)->ArgName("passes")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

} // namespace
