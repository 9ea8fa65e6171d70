#pragma once

#include "formats/scene/world/GlobalWriter.h"
#include "formats/scene/world/SceneWriter.h"
#include "formats/terrain/TerrainWriter.h"

#include <string>
#include <vector>

class TempProgramFolder;

/// The smallest world that loads, "Maps\tiny.hcwld" and the files beside it, which a test may change before it is
/// written: a scene of one block without objects, a companion, the placements, a terrain of one block and one layer,
/// and the scene lights.
struct SmallWorld {
    static constexpr const char* kPath = "Maps\\tiny.hcwld";

    SmallWorld();

    /// The names of the files of the world, as they lie in "Maps".
    std::vector<std::string> FileNames() const;
    void Write(const TempProgramFolder& folder) const;

    SceneDesc scene;
    GlobalDesc global;
    TerrainDesc terrain;
};
