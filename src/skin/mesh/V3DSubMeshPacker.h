#pragma once

#include "skin/mesh/V3DSkinVertex.h"

#include <span>
#include <vector>

/// Triangles of a skin mesh whose bones fit into the constant registers together.
struct V3DPackedSubMesh {
    std::vector<int> aBones;                    ///< places in the skin's bone map
    std::vector<V3DSKINVERTEX> aVertices;       ///< their bone bytes count in `aBones`
    std::vector<std::uint16_t> aSourceVertices; ///< the mesh's vertex that each one copies
    std::vector<std::uint16_t> aIndices;
};

/// Gives each triangle to the first sub-mesh that has room for its bones. Nothing when one triangle alone has more
/// than `iMaxBones`.
std::optional<std::vector<V3DPackedSubMesh>> V3DPackSubMeshes(std::span<const V3DSKINVERTEX> vertices,
                                                              std::span<const std::uint16_t> indices, int iMaxBones);
