#include "editor/timeline/CTraceEditor.h"
#include "editor/timeline/TracePainter.h"
#include "support/editor/QuietTraceHost.h"
#include "support/filedialog/VirtualDisplay.h"
#include "support/foundation/TempProgramFolder.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

/// A timeline with so many effect blocks, four cells apart.
struct FullTimeline {
    explicit FullTimeline(std::int64_t blockCount)
    {
        chart.Init();
        chart.GetTrackSet()->AddChannel(CHLChannelKind::Effect);
        for (int i = 0; i < blockCount; ++i)
            chart.GetTrackSet()->AddBlock(CHLChannelKind::Effect, 0, 4 * i, 2);
        editor.Attach(&host, &chart, {});
        editor.SetSize(editor.GetGrid().GetIdealSize());
    }

    TempProgramFolder folder;
    QuietTraceHost host;
    CHLDanceData chart;
    CTraceEditor editor;
};

/// The arguments are the blocks and the song's minutes. Goal: the second costs at most twice the first.
void RepaintTimeline(benchmark::State& state)
{
    const VirtualDisplay display;
    const FullTimeline timeline(state.range(0));
    const std::vector<float> waveform(state.range(1) * 60 * 44100, 0.5f);
    CTraceGrid grid = timeline.editor.GetGrid();
    grid.envelope = {waveform, 22050, 0};

    QImage picture(grid.size.width, grid.size.height, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (auto _ : state)
        PaintTraceGrid(painter, grid);
}
BENCHMARK(RepaintTimeline)->Args({100, 2})->Args({10000, 10})->Iterations(500)->Unit(benchmark::kMillisecond);

/// Goal: within a frame of 16.7 ms.
void CommitWithSnapshot(benchmark::State& state)
{
    FullTimeline timeline(state.range());
    for (auto _ : state)
        timeline.editor.AddChannel(CHLChannelKind::Key);
}
BENCHMARK(CommitWithSnapshot)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
