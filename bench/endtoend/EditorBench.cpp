// The whole editor: its start as a program of its own, and its memory, rest and frames in this process.
#include "chart/CHLDanceData.h"
#include "chart/song/CHLSongInfo.h"
#include "editor/CRenderWrapper.h"
#include "editor/CTaktorinApp.h"
#include "editor/frame/CMainFrame.h"
#include "editor/timeline/CTraceWnd.h"
#include "editor/view/CTaktorinView.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "game/CHCGame.h"
#include "gfx/resources/GfxResMan.h"
#include "platform/os/Clock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Path.h"
#include "platform/os/Process.h"
#include "support/SourceTree.h"
#include "support/content/StarterFolder.h"
#include "support/filedialog/VirtualDisplay.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/game/GameRig.h"
#include "support/sound/SoundRig.h"
#include "support/sound/TestSounds.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrameMs = 17;
constexpr char kStage[] = "Maps\\starter\\starter.hcwld";
constexpr char kLongSong[] = "MyMusics\\Musics\\long.ogg";
constexpr char kSampleChart[] = "MyMusics\\Sample.rwm";
constexpr char kFirstFrameLine[] = "The preview shows its first frame.";
/// Only a start that hangs takes this long.
constexpr auto kPatience = std::chrono::seconds(60);

/// A display, and a new program folder of the starter content.
struct EditorFolder {
    EditorFolder() { CopyStarterContent(os::ProgramFolderOnDisk()); }

    VirtualDisplay display;
    TempProgramFolder folder;
    NoSoundCard silence;
};

/// The editor in this process, started as the program starts it.
struct Editor : EditorFolder {
    bool Start() { return app.InitInstance(QString::fromStdString(os::ProgramFolderOnDisk()), {}); }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            app.GetMainFrame().GetView().Tick(kFrameMs);
            app.GetMainFrame().GetView().Render();
            QApplication::processEvents();
        }
    }

    CTaktorinApp app;
};

/// Four minutes that the tempo measurement finds clicks in, over a tone that gives the decoder work.
Bytes FourMinuteSong()
{
    PcmSound song = ClickTrack(120, 240);
    const PcmSound tone = Sweep(240, {.amplitude = 0.1});
    std::ranges::transform(song.samples, tone.samples, song.samples.begin(), std::plus());
    return EncodeOgg(song);
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    constexpr double kKilobytesPerMegabyte = 1024;
    return static_cast<double>(usage.ru_maxrss) / kKilobytesPerMegabyte;
}

/// The most that this process ever held, once the editor has a song of four minutes, the starter stage and a few
/// seconds of frames. Run before the others, which hold less.
void PeakMemoryWithSongAndStage(benchmark::State& state)
{
    for (auto _ : state) {
        Editor editor;
        // Made first, so that what making it took is less than the editor's own peak.
        editor.folder.Write(kLongSong, FourMinuteSong());
        if (!editor.Start()
            || !editor.app.GetMainFrame().GetTimeline().LoadSong(
                os::ToLower(kLongSong), 120, 0, {.bDecode = true, .bMeasureTempo = true, .bAddEndBlank = true})
            || !g_pGame->LoadWorld(kStage))
            return state.SkipWithError("the editor did not start with the song and the stage");
        constexpr int kFrames = 200;
        editor.Frames(kFrames);
    }
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(PeakMemoryWithSongAndStage)->Iterations(1)->Unit(benchmark::kSecond);

double ProcessCpuSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// The editor in the background, with its main loop waiting for events.
void InactiveEditor(benchmark::State& state)
{
    constexpr int kRestMs = 3000;
    Editor editor;
    if (!editor.Start())
        return state.SkipWithError("the editor did not start");
    editor.Frames(10);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    // What the bare display says of the focus must not wake it again.
    qApp->blockSignals(true);

    double cpuSeconds = 0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        QEventLoop rest;
        QTimer::singleShot(kRestMs, &rest, &QEventLoop::quit);
        rest.exec();
        cpuSeconds += ProcessCpuSeconds() - start;
    }
    qApp->blockSignals(false);
    state.counters["percent_of_a_core"] = 100 * cpuSeconds / (kRestMs * 1e-3 * static_cast<double>(state.iterations()));
}
BENCHMARK(InactiveEditor)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

constexpr int kRunMs = 8000;

/// Lets the editor's own loop run for a few seconds of the clock.
void RunTheLoop()
{
    QEventLoop run;
    QTimer::singleShot(kRunMs, &run, &QEventLoop::quit);
    run.exec();
}

/// The share of a core that the process takes meanwhile.
double PercentOfACoreWhileRunning()
{
    const double start = ProcessCpuSeconds();
    RunTheLoop();
    return 100 * (ProcessCpuSeconds() - start) / (kRunMs * 1e-3);
}

/// The editor in front, its main loop drawing the preview at rest, on the sample chart or on the starter stage.
void ActiveEditor(benchmark::State& state, bool withStage)
{
    Editor editor;
    if (!editor.Start() || (withStage && !g_pGame->LoadWorld(kStage)))
        return state.SkipWithError("the editor did not start");
    // Without a window manager the focus comes and goes by chance, and each loss would pause the preview.
    qApp->blockSignals(true);
    editor.Frames(10);

    double percent = 0;
    const int firstFrame = g_Render.GetEngine()->GetFrameCount();
    for (auto _ : state)
        percent += PercentOfACoreWhileRunning();
    qApp->blockSignals(false);
    state.counters["percent_of_a_core"] = percent / static_cast<double>(state.iterations());
    state.counters["fps"] = (g_Render.GetEngine()->GetFrameCount() - firstFrame)
                            / (kRunMs * 1e-3 * static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(ActiveEditor, AtRest, false)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(ActiveEditor, WithStage, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// The size at which GameRig draws.
constexpr QSize kRigSize(1024, 768);

/// So that the editor's view and the game's loop below draw the same pixels.
bool FitViewToGameRig(CMainFrame& frame)
{
    frame.showNormal();
    for (int attempt = 0; attempt < 3 && frame.GetView().size() != kRigSize; ++attempt) {
        frame.resize(frame.size() + kRigSize - frame.GetView().size());
        QApplication::processEvents();
    }
    return frame.GetView().size() == kRigSize;
}

/// The sample chart played on the starter stage, drawn by the editor's own loop.
void PlayingEditor(benchmark::State& state)
{
    Editor editor;
    if (!editor.Start() || !g_pGame->LoadWorld(kStage))
        return state.SkipWithError("the editor did not start with the stage");
    CMainFrame& frame = editor.app.GetMainFrame();
    frame.OpenBundle(VString(kSampleChart));
    qApp->blockSignals(true);
    if (!FitViewToGameRig(frame))
        return state.SkipWithError("the view does not take the size of the game's loop");
    editor.Frames(10);
    frame.GetView().OnPlayAll();
    if (g_pGame->IsAtRest())
        return state.SkipWithError("the sample chart did not play");

    const int firstFrame = g_Render.GetEngine()->GetFrameCount();
    for (auto _ : state)
        RunTheLoop();
    qApp->blockSignals(false);
    if (!g_pGame->IsPlaying())
        return state.SkipWithError("the sample chart was not playing at the end of the run");
    state.counters["fps"] = (g_Render.GetEngine()->GetFrameCount() - firstFrame)
                            / (kRunMs * 1e-3 * static_cast<double>(state.iterations()));
}
BENCHMARK(PlayingEditor)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// The same chart on the same stage, the same frame drawn by a bare loop of the game's: tick, draw and present, as fast
/// as it goes.
void PlayingGameLoop(benchmark::State& state)
{
    const StarterProgramFolder folder;
    GameRig rig(folder);
    if (!rig.Start() || !rig.game.LoadWorld(kStage) || !rig.game.GetDanceData()->Import(kSampleChart))
        return state.SkipWithError("the game did not open the stage and the chart");
    CHLSongInfo& song = *rig.game.GetSongInfo();
    if (!song.Load(rig.GetV3DEngine()->GetSoundEngine(), kSampleChart, static_cast<float>(song.GetBPM()),
                   song.GetBeatStart(), false, false))
        return state.SkipWithError("the chart's song did not load");
    // The play clock runs on the machine's clock, as in the editor.
    os::ResumeClocks();
    V3DEngine& engine = *rig.GetV3DEngine();
    V3DViewport& viewport = *rig.GetV3DViewport();
    const auto drawFrame = [&] {
        constexpr float kNoon = 0.5f;
        rig.game.Tick(kFrameMs, kNoon);
        rig.keyBar.Tick(kFrameMs);
        engine.BeginRender();
        viewport.Active();
        viewport.ClearDevice();
        rig.game.Render(&viewport);
        rig.keyBar.Render(&viewport);
        GfxResMan& effects = *GetGfxResMan();
        effects.Render3DGfx(&viewport);
        effects.PrepareRenderLists();
        effects.Render2DGfx(true);
        effects.Render2DGfx(false);
        engine.EndRender();
        engine.Present();
    };
    // As many as the editor's view draws before.
    for (int warm = 0; warm < 10; ++warm)
        drawFrame();
    if (!rig.game.PlayAll(&rig.keyBar))
        return state.SkipWithError("the sample chart did not play");

    std::int64_t frames = 0;
    for (auto _ : state) {
        for (const auto end = Clock::now() + std::chrono::milliseconds(kRunMs); Clock::now() < end; ++frames)
            drawFrame();
    }
    if (!rig.game.IsPlaying())
        return state.SkipWithError("the sample chart was not playing at the end of the run");
    state.counters["fps"] = static_cast<double>(frames) / (kRunMs * 1e-3 * static_cast<double>(state.iterations()));
}
BENCHMARK(PlayingGameLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

bool LogSaysFirstFrame(const std::string& logFile)
{
    std::ifstream log(logFile);
    std::stringstream text;
    text << log.rdbuf();
    return text.str().find(kFirstFrameLine) != std::string::npos;
}

/// From starting the built program on the sample chart to its log's line about the first frame that it showed.
void StartToFirstFrame(benchmark::State& state)
{
    const EditorFolder editor;
    const std::string program = os::ProgramFolderOnDisk() + "/Taktorin";
    QFile::copy(BinaryFolder() + QString("/Taktorin"), QString::fromStdString(program));
    const std::string logFile = os::ProgramFolderOnDisk() + "/Logs/Taktorin.log";
    const std::string arguments[] = {"Sample.rwm"};

    double seconds = 0;
    for (auto _ : state) {
        std::remove(logFile.c_str());
        os::Process process;
        const auto start = Clock::now();
        if (!process.Start(program, arguments, os::ProcessOutput::Inherit, *os::ResolvePath("MyMusics")))
            return state.SkipWithError("the program did not start");
        while (!LogSaysFirstFrame(logFile)) {
            if (!process.IsRunning() || Clock::now() - start > kPatience)
                return state.SkipWithError("the program showed no frame");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        process.Terminate();
    }
    state.counters["seconds"] = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(StartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
