#pragma once

#include "formats/scene/collision/LitObjectWriter.h"
#include "formats/scene/world/PlacedObjectWriter.h"

#include <string>
#include <vector>

namespace stage {

/// A piece of the stage's scenery: its file in "LitModels\starter" and where its block places it. Its meshes lie
/// where they stand in the world.
struct SceneryPiece {
    std::string strFile; ///< "floor.bmd"
    LitObjectData object = {};
    OrnamentDesc placement = {};
};

/// The dance floor of glass tiles that glow at night, the backdrop with its screen, and the towers that carry the
/// spots and the speakers beside the floor. Each has brushes, so that the dancer can stand on it and its shadow falls
/// on it.
std::vector<SceneryPiece> MakeScenery();

} // namespace stage
