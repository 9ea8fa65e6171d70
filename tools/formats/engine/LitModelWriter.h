#pragma once

#include "engine/litmodel/V3DLitMesh.h"
#include "formats/engine/MaterialWriter.h"

struct LitMeshData {
    std::uint32_t version = 0x10000005; ///< from 0x10000002
    std::string name = "mesh";
    std::string texture; ///< relative to the program folder
    std::vector<V3DLITVERTEX> vertices;
    std::vector<std::uint16_t> indices;
    // A set that is left empty takes the vertices' colours. The renderer doubles them: 128 shows the texture as it is.
    std::vector<V3DCOLOR> colorsA;
    std::vector<V3DCOLOR> colorsB;
    MaterialData material;

    /// Its corners go clockwise from the texture's top left, as seen from its front.
    void AddQuad(const std::array<V3DVECTOR3, 4>& corners, V3DCOLOR color);
};

struct LitModelData {
    V3DVECTOR3 scale{1, 1, 1};
    V3DVECTOR3 direction = g_vAxisZ;
    V3DVECTOR3 up = g_vAxisY;
    V3DVECTOR3 position;
    std::vector<LitMeshData> meshes;
};

/// At the file's position.
bool WriteLitModel(VFile& file, const LitModelData& model);

/// The same as bytes, without a tag.
std::vector<std::uint8_t> EncodeLitModel(const LitModelData& model);
