#include "bench/AllocationCount.h"
#include "foundation/file/VFileImage.h"
#include "foundation/record/Record.h"
#include "models/data/CHCModelStaticData.h"
#include "support/models/ModelTest.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <fstream>
#include <string>

namespace {

constexpr int kKeyBarModels = 39;
constexpr int kFrameMs = 16;

/// Allocations are counted in the models' own work, not in the drawing of what they queue.
void TickAndRenderDancerAndKeyBar(benchmark::State& state)
{
    const TempProgramFolder folder;
    const NoSoundCard noSoundCard;
    ModelRig rig(folder);
    ArmModel().Write(folder);
    PlainEffect{.type = GfxElementType::Decal2D}.Write(folder, "key.gfx");

    HcmDesc dancer{.skinModelPath = ArmModel::kPath}, key;
    dancer.AddAction("play", hcm::kEndless).AddBaseAct("bend");
    key.AddAction("play").AddGfx("key.gfx");
    folder.Write("dancer.hcm", EncodeHcm(dancer));
    folder.Write("key.hcm", EncodeHcm(key));

    std::vector<CHCModel> models(1 + kKeyBarModels);
    for (CHCModel& model : models) {
        if (!model.Load(&model == &models.front() ? "dancer.hcm" : "key.hcm") || !model.PlayActionByName("play"))
            return state.SkipWithError("a model did not load");
    }

    std::size_t allocations = 0;
    const auto frame = [&] {
        rig.engine.BeginRender();
        const std::size_t before = CountAllocations();
        for (CHCModel& model : models) {
            model.Tick(kFrameMs);
            model.Render(&rig.viewport);
        }
        allocations += CountAllocations() - before;
        rig.DrawAllQueued();
        rig.engine.EndRender();
    };

    frame();
    frame();
    allocations = 0;
    for (auto _ : state)
        frame();
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(TickAndRenderDancerAndKeyBar)->Unit(benchmark::kMicrosecond);

void ParseCombinedActions(benchmark::State& state)
{
    const TempProgramFolder folder;
    HcmDesc desc;
    for (int i = 0; i < state.range(); ++i)
        desc.AddAction("dance" + std::to_string(i)).AddBaseAct("bend").AddGfx("glow.gfx", "HH_grip");
    folder.Write("many.hcm", EncodeHcm(desc));

    for (auto _ : state) {
        if (!CHCModelStaticData().Load("many.hcm"))
            return state.SkipWithError("the file did not load");
    }
    state.SetComplexityN(state.range());
}
BENCHMARK(ParseCombinedActions)->Range(64, 4096)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// Text models whose count promises as many items as there are bytes behind it, and whose 10 MiB behind it are empty
// lines: the most lines, and so the most items, that a file of that size can hold. Beside them, what reading those
// lines costs any reader, bare and through a record.

constexpr std::size_t kTenMegabytes = std::size_t{10} << 20;
constexpr int kIterations = 3;

/// Every line of a file of the newest version before the combined actions; the lists in them are empty.
constexpr char kFrame[] = "Version: 40\nSkinModelPath: body.smd\nAutoUpdata: 1\nOrgColor: ffffffff\nSrcBlend: 5\n"
                          "DestBlend: 6\nOuterNum: 0\nNewScale: 0\nBoneNum: 0\n\nDefSpeed: 1\nChannelCount: 0\n"
                          "ChannelCount: 0\nCoGfxNum: 0\n";
constexpr char kBeforeBaseActs[] =
    "ComActCount: 1\nCombineActName: dance\nLoopCount: 1\nRankCount: 0\nEventChannel: 0\nPlaySpeed: 1\n";
constexpr char kBeforeChildren[] = "ComActCount: 0\nScriptCount: 0\nAddiSkinCount: 0\n";
constexpr char kLargePath[] = "large.hcm";

/// The frame, the lines before the count, the count, and the empty lines.
void WriteLargeModel(const TempProgramFolder& folder, std::string_view linesBefore, std::string_view countKey)
{
    std::string text = std::string(kFrame) + std::string(linesBefore);
    if (!countKey.empty())
        text += std::string(countKey) + ": " + std::to_string(kTenMegabytes) + "\n";
    folder.Write(kLargePath, text + std::string(kTenMegabytes, '\n'));
}

/// A figure of /proc/self/status, in kB.
double StatusKilobytes(std::string_view key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key))
            return std::stod(line.substr(key.size()));
    }
    return 0;
}

/// The peak is the most that the process held while one load ran, above what it held before: the kernel's mark of
/// the highest resident set is set back to the present one just before the load, and read after it.
void LoadTenMegabytesOfEmptyItems(benchmark::State& state, std::string_view linesBefore, std::string_view countKey)
{
    const TempProgramFolder folder;
    WriteLargeModel(folder, linesBefore, countKey);

    constexpr double kKilobytesPerMegabyte = 1024;
    double peakKilobytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = StatusKilobytes("VmRSS:");
        state.ResumeTiming();
        if (!CHCModelStaticData().Load(kLargePath))
            return state.SkipWithError("the file did not load");
        peakKilobytes = std::max(peakKilobytes, StatusKilobytes("VmHWM:") - before);
    }
    state.counters["peak_MB"] = peakKilobytes / kKilobytesPerMegabyte;
}
BENCHMARK_CAPTURE(LoadTenMegabytesOfEmptyItems, ComActCount, "", "ComActCount")
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadTenMegabytesOfEmptyItems, BaseActCount, kBeforeBaseActs, "BaseActCount")
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadTenMegabytesOfEmptyItems, ChildCount, kBeforeChildren, "ChildCount")
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond);

/// Each line of the same file into a line's buffer, through a record or bare.
void ReadTheLinesOfTenMegabytes(benchmark::State& state, bool bThroughRecord)
{
    const TempProgramFolder folder;
    WriteLargeModel(folder, "", "");
    for (auto _ : state) {
        VFileImage file;
        if (!file.Open(kLargePath, VFOPEN_READ | VFOPEN_TEXT))
            return state.SkipWithError("the file did not open");
        if (bThroughRecord) {
            RecordReader record(file);
            VString name;
            while (!record.AtEnd())
                record.Field("ChildName", name);
        } else {
            std::array<char, VFile::kLineBufferSize> line;
            while (file.ReadLine(line.data(), line.size()))
                benchmark::DoNotOptimize(line);
        }
    }
}
BENCHMARK_CAPTURE(ReadTheLinesOfTenMegabytes, Bare, false)->Iterations(kIterations)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadTheLinesOfTenMegabytes, ThroughARecord, true)
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond);

} // namespace
