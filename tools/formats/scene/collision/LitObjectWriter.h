#pragma once

#include "formats/engine/LitModelWriter.h"
#include "formats/scene/collision/BrushWriter.h"

#include <optional>

/// The file of a piece of scenery: a lit model and the brushes that it collides with.
struct LitObjectData {
    /// Without it the file begins with the model, and the piece is shown.
    std::optional<bool> hidden;
    LitModelData model;
    /// Without it the file ends after the model.
    std::optional<std::vector<BrushData>> brushes;
    /// One list for each brush; a missing list is written empty.
    std::vector<std::vector<std::uint32_t>> indexLists;
};

bool WriteLitObject(VFile& file, const LitObjectData& object);
std::vector<std::uint8_t> EncodeLitObject(const LitObjectData& object);
