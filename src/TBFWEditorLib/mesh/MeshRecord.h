#pragma once

#include "foundation/math/V3DVector.h"

#include <array>
#include <cstdint>
#include <vector>

/// A triangle mesh as glyphs draw it and emitters take it. Its arrays keep their room when a smaller mesh is copied
/// in.
struct MeshRecord {
    std::vector<V3DVECTOR3> aVertices;
    std::vector<std::int32_t> aIndices; ///< three for each triangle

    /// Min x, max x, min y, max y, min z, max z.
    std::array<float, 6> bounds{};
};
