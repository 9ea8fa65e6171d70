/*
 * Times the build of a firework group from a document with a single glyph, whose assemblies are
 * first written to a temporary program folder. The setup goes in order through files, log,
 * assembly cache, modifier creator and document, and the three global objects are released in
 * reverse. Only Build and the check of its result lie in the timed loop.
 */
#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/base/FWLog.h"
#include "TBFWEditorLib/base/FWModifierCreator.h"
#include "TBFWEditorLib/fireworks/FWFireworkCustom.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "formats/gfx/EffectWriter.h"
#include "foundation/file/VFileModule.h"
#include "support/TBFWEditorLib/AssemblyTest.h"
#include "support/gfx/GfxTest.h"

#include <benchmark/benchmark.h>

namespace {

constexpr char kNoProperties[] = "OutterPropertyCount = 0\nInnerPropertyCount = 0\n";
constexpr char kLaunch[] =
    "OutterPropertyCount = 2\n上升时间 FLOAT 1.5 0 10\n上升距离 FLOAT 20 0 100\nInnerPropertyCount = 0\n";

// An assembly is a pair of files under one name: "star" gives star.gfx with the effect and
// star.ini with its settings.
void WriteAssembly(const TempProgramFolder& folder, std::string_view file, const char* szSettings)
{
    folder.Write(AssemblyPath(std::string(file) + ".gfx"), EncodeEffect(*MakeSparkEffect("spark")));
    folder.Write(AssemblyPath(std::string(file) + ".ini"), SettingsBytes(szSettings));
}

/// A composition of one custom firework of 100 shots, made into its effects again and again.
void BuildHundredShots(benchmark::State& state)
{
    const TempProgramFolder folder;
    VFInit();
    {
        // The inner block destroys the group, the document and the rig before VFFinalize runs.
        GfxRig rig(folder);
        folder.Write(AssemblyPath("效果.txt"), SettingsBytes("Component\tStar\tstar\nLanch\tRise\trise\n"));
        WriteAssembly(folder, "star", kNoProperties);
        WriteAssembly(folder, "rise", kLaunch);
        FWGetLog()->Open("FWEditor.log", "FWEditor Log", false);
        FWGetAssemblyCache()->Init(&rig.Device());
        FWGetModifierCreator()->Init();

        FWGlyphList glyphs;
        FWDoc doc(glyphs);
        auto pCustom = std::make_unique<FWFireworkCustom>();
        pCustom->SetShotCount(100);
        auto pPoint = std::make_unique<FWGlyphFirework>();
        pPoint->Attach(std::move(pCustom), u"效果1");
        glyphs.AddTail(std::move(pPoint));

        // One group serves every round, so each Build after the first meets a group that was built
        // before. 100 shots must give 101 effects.
        FWFireworkGroup group;
        for (auto _ : state) {
            if (!group.Build(doc) || group.GetEffectCount() != 101)
                state.SkipWithError("the composition did not build");
        }
        FWReleaseModifierCreator();
        FWReleaseAssemblyCache();
        FWReleaseLog();
    }
    VFFinalize();
}

} // namespace

BENCHMARK(BuildHundredShots)->Unit(benchmark::kMillisecond);
