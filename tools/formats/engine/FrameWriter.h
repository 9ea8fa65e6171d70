#pragma once

#include "engine/frame/V3DFrame.h"
#include "engine/frame/V3DMesh.h"
#include "formats/engine/MaterialWriter.h"

struct MeshData {
    std::string name = "mesh";
    std::vector<std::vector<V3DVERTEX>> frames; ///< at least one, all of one length
    std::vector<std::uint16_t> indices;
    bool lineList = false;
    std::uint32_t properties = 0;
    int materialType = 0;
    std::optional<V3DMeshLOD> lod;
    std::string texture;       ///< in the folder "Textures" beside the file
    std::string detailTexture; ///< empty for none
    V3DMATRIX4 detailMatrix = g_matIdentity;
    MaterialData material;
};

struct FrameData {
    std::string name = "frame";
    std::vector<V3DMATRIX4> matrices{g_matIdentity};
    std::vector<V3DFrameBox> boxes;
    std::vector<MeshData> meshes;
    std::vector<FrameData> children;
};

/// A square in the plane z = 0 that faces -z and shows one whole texture.
MeshData SquareMesh(float halfSide, const std::string& texture = {});

/// A ".mox" file, in the form in which `file` was created. The version is 1 or 2.
bool WriteFrame(VFile& file, const FrameData& frame, int version = 2);

/// The same as bytes, with their tag.
std::vector<std::uint8_t> EncodeFrame(const FrameData& frame, bool text = false, int version = 2);
