#pragma once

#include "formats/engine/MaterialWriter.h"
#include "skin/mesh/V3DSkinVertex.h"

#include <string>
#include <vector>

/// The content of a skin file.
struct SkinDesc {
    using Material = MaterialData;

    struct MorphChannel {
        std::string name;
        std::vector<V3DMORPHDELTA> deltas; ///< one for each vertex
        std::vector<float> weights = {1};  ///< one for each frame; as many in every channel of the mesh
    };

    struct Morph {
        std::vector<MorphChannel> channels;
        int firstFrame = 0;
        int frameRate = 30;
    };

    template <class Vertex>
    struct Mesh {
        std::string name = "mesh";
        int texture = -1;
        int material = 0;
        std::vector<Vertex> vertices = {};
        std::vector<std::uint16_t> indices = {}; ///< three to a triangle, clockwise from the front
        std::optional<Morph> morph = {};         ///< makes it a morph mesh
    };

    /// A vertex's bones count in `bones`; one beyond them is the model itself.
    using SkinMesh = Mesh<V3DSKINVERTEX>;

    struct RigidMesh : Mesh<V3DVERTEX> {
        int bone = 0; ///< counts in the skeleton
    };

    /// Never drawn.
    struct SuppleMesh : Mesh<std::array<float, 6>> {
        std::vector<std::array<float, 8>> springVertices; ///< each begins with its position
        std::vector<std::array<std::uint32_t, 4>> springs;
        std::array<float, 3> springParameters = {1.0f, 0.3f, 1.0f};
    };

    std::uint32_t version = 9;
    std::vector<std::string> bones;    ///< below version 9 only their number is written: they are the skeleton's first
    std::vector<std::string> textures; ///< titles, found in "Tex_<skin>" or "Textures" beside the file
    std::vector<Material> materials = {{}};
    std::vector<SkinMesh> skinMeshes;
    std::vector<RigidMesh> rigidMeshes;
    std::vector<SuppleMesh> suppleMeshes;
    std::vector<SkinMesh> muscleMeshes; ///< never drawn
};

/// The whole file, with its tag. Each vertex's bones are sorted by falling weight, and each frame's morph channels too,
/// since blending in software stops at the first weight of zero.
std::vector<std::uint8_t> EncodeSkin(const SkinDesc& skin);
