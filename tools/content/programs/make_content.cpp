// Makes the starter content: make_content <folder of sources> <empty folder to fill>

#include "content/ContentSet.h"
#include "content/Libraries.h"
#include "content/ProgramFolder.h"
#include "content/SampleChart.h"
#include "content/Sources.h"
#include "content/dancer/Dancer.h"
#include "content/looks/DanceEffects.h"
#include "content/looks/Fireworks.h"
#include "content/looks/Grass.h"
#include "content/looks/KeyBar.h"
#include "content/looks/SampleModels.h"
#include "content/looks/Sky.h"
#include "content/music/Sounds.h"
#include "content/stage/Stage.h"
#include "content/stage/StageEffects.h"
#include "formats/terrain/WaterTextures.h"
#include "foundation/file/VFileModule.h"
#include "platform/os/Path.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Hands its argument back, so calls can be chained with && and the first failure is the one
// reported.
bool Check(bool done, const char* szStep)
{
    if (!done)
        std::fprintf(stderr, "make_content: cannot %s\n", szStep);
    return done;
}

void AddGeneratedFiles(ContentSet& content)
{
    AddDancer(content);
    AddKeyBar(content);
    AddDanceEffects(content);
    AddFireworks(content);
    AddGrass(content);
    AddSampleModels(content);
    AddSky(content);
    AddSounds(content);
    AddStage(content);
    AddStageEffects(content);
    // The loop keeps the returned container alive until it ends, so its elements can be bound by
    // reference and their bytes moved out.
    for (auto& [path, bytes] : MakeWaterTextures())
        content.Add(path, std::move(bytes));
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 3) {
        std::fputs("usage: make_content <folder of sources> <empty folder to fill>\n", stderr);
        return EXIT_FAILURE;
    }

    // The output folder is passed on only here: the writing steps below take no folder argument.
    // It is set before VFInit, whose failure is reported as a folder that cannot be used.
    os::SetProgramFolder(arguments[2]);
    ContentSet content;
    AddGeneratedFiles(content);
    // The && runs the steps strictly in order and stops at the first that fails. The sources join
    // the generated files in the same set before WriteContent writes it; a failure later on leaves
    // what was already written in place.
    const bool made = Check(VFInit(), "use the folder") && Check(AddSources(content, arguments[1]), "read the sources")
                      && Check(WriteContent(content), "write the packages")
                      && Check(WriteLibraries(), "write the libraries")
                      && Check(WriteSampleChart(), "write the sample chart");
    // Reached after a failed step too, because the chain stores its result instead of returning.
    VFFinalize();
    return made ? EXIT_SUCCESS : EXIT_FAILURE;
}
