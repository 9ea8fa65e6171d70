/*
 * Describes a world of one block and writes it as the set of files that the loader expects side by
 * side. The descriptions are encoded only when Write or FileNames is called, so what a test
 * changes before that is included.
 */
#include "support/scene/world/SmallWorld.h"

#include "formats/engine/FrameWriter.h"
#include "formats/scene/plants/GrassBlade.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/TempProgramFolder.h"

namespace {

constexpr const char* kFolder = "Maps\\";
constexpr const char* kName = "tiny";

/// No scene lights: the version of the format, and a count of 0.
Bytes NoSceneLights()
{
    return ByteBuilder().U32(0x80000001).U32(0);
}

} // namespace

SmallWorld::SmallWorld()
{
    scene.uRows = scene.uColumns = 1;
    // With one row and one column the scene is exactly as wide and long as its block.
    scene.fWidth = scene.fLength = scene.fBlockSize = 512;
    terrain.iBlocks = 1;
    terrain.iBlocksPerMask = 1;
    terrain.iBlocksPerSubTerrain = 0;
    terrain.aLayers = {{"green.dds"}};
}

std::vector<std::string> SmallWorld::FileNames() const
{
    // These names are spelled out, so they must be kept in step with kName and with what Write
    // puts down.
    std::vector<std::string> names = {"tiny.hcwld", "tiny.hcbsd", "tiny.global", "scenelights.dat"};
    for (const auto& [name, bytes] : EncodeTerrain(terrain, kName))
        names.push_back(name);
    return names;
}

void SmallWorld::Write(const TempProgramFolder& folder) const
{
    const std::string base = std::string(kFolder) + kName;
    const SceneFiles files = EncodeScene(scene);
    folder.Write(base + ".hcwld", files.scene);
    folder.Write(base + ".hcbsd", files.companion);
    for (const auto& [name, bytes] : files.subTerrains)
        folder.Write(kFolder + name, bytes);
    folder.Write(base + ".global", EncodeGlobal(global));
    for (const auto& [name, bytes] : EncodeTerrain(terrain, kName))
        folder.Write(kFolder + name, bytes);
    folder.Write(std::string(kFolder) + "scenelights.dat", NoSceneLights());
    // Goes to the path that a grass kind has by default, so a scene that a test gives such grass
    // finds its model.
    folder.Write(SceneGrassKindDesc().strModel, EncodeFrame(GrassBladeFrame(1, 1, 2)));
}
