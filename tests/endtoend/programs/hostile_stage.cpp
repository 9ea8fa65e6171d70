// Writes hostile copies of the starter stage and dancer into a program folder that holds the starter content, to be
// opened by hand in the editor from 工具 > 载入场景... and 载入角色模型...:
//
//   hostile_stage app
//
// Their scripts keep to the real bounds of a run: each of them alone would be let through.
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"
#include "support/content/HostileStarterContent.h"
#include "support/models/HostileModels.h"
#include "support/models/ScriptsPastTheBounds.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

/// Just under the bound of a run on processor time, 2 s.
constexpr double kJustUnderTheBound = 1.8;
constexpr int kFlocks = 20;
constexpr int kChildren = 60;
constexpr char kPart[] = "Models\\Hostile\\part.hcm";

/// Twenty flocks, each with a model of its own whose scripts run the script as each bird loads and starts an action, or
/// only as it starts one.
std::string WriteStageOfFlocks(const std::string& name, const std::string& script, bool bAsItLoads = true)
{
    HcmDesc bird = StarterBird();
    bird.scripts = {{HCScriptEvent::StartAct, VString(script)}};
    if (bAsItLoads)
        bird.scripts[HCScriptEvent::ModelLoaded] = VString(script);
    return WriteStarterStageShowing(name,
                                    WriteNumberedModels("Models\\Stage\\" + name, std::vector<HcmDesc>(kFlocks, bird)));
}

std::string WriteStageShowing(const std::string& name, const HcmDesc& bird)
{
    return WriteStarterStageShowing(name, WriteNumberedModels("Models\\Stage\\" + name, {bird}));
}

void Write(const std::string& path, const HcmDesc& model)
{
    if (!os::CreateFolders(path.substr(0, path.rfind('\\'))) || !os::WriteWholeFile(path, ToText(EncodeHcm(model))))
        throw std::runtime_error("could not write " + path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: hostile_stage <program folder with the starter content>\n");
        return 2;
    }
    try {
        os::SetProgramFolder(argv[1]);
        const std::string slow = ScriptBusyFor(kJustUnderTheBound);
        Write(kPart, ModelRunning(slow));
        HcmDesc manyResults = StarterBird();
        manyResults.scripts = {{HCScriptEvent::Init, kManyResultsScript}};
        HcmDesc manyChildren = StarterBird();
        AddChildrenNaming(manyChildren, kPart, kChildren);
        const std::string dancer = os::Utf8ToGbk("Models\\Players\\形象\\hostile60.hcm");
        WriteStarterDancerWithChildren(dancer, kPart, kChildren);

        for (const std::string& path :
             {WriteStageOfFlocks("hostile20", slow), WriteStageOfFlocks("hostile20stopped", kScriptPastItsTime),
              WriteStageOfFlocks("hostile20act", slow, false), WriteStageShowing("hostile60", manyChildren),
              WriteStageShowing("hostileresults", manyResults), dancer})
            std::printf("%s\n", os::GbkToUtf8(path).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hostile_stage: %s\n", error.what());
        return 1;
    }
    return 0;
}
