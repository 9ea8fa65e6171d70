#pragma once

#include "engine/stream/V3DStream.h"
#include "game/passes/CHCShadowReceivers.h"
#include "scene/spots/CHCShadowCaster.h"

/// The piece of the world that one shadow or spot falls on. It is built anew for each, in the same room.
class CHCReceiverMesh {
public:
    bool CreateStream(V3DDevice& device, int iMaxVertices, int iMaxFaces);

    void Clear();

    /// Comes first. False when the caster is too large to be drawn at all.
    bool AddTerrain(CHCShadowTerrain& terrain, const CHCShadowCaster& caster, const V3DVECTOR3& vLightDir);

    /// Adds nothing unless all fits.
    void AddSceneMeshes(CHCSceneMeshCollector& meshes, const V3DCameraBase& camera, const V3DVECTOR3& vStart,
                        const V3DVECTOR3& vExtents, const V3DVECTOR3& vLightDir);

    /// Fills the stream. False when there is nothing to draw.
    bool Upload();

    /// With the fixed pipeline.
    void DrawTerrainPart(V3DDevice& device);

    /// With the vertex shader that is set.
    void Draw(V3DDevice& device);

private:
    struct Vertex {
        V3DVECTOR3 pos;
        V3DCOLOR diffuse;
    };

    void AddGrid(const CHCShadowTerrain::Cells& cells, int iStrength);

    V3DStream m_stream;
    std::vector<Vertex> m_aVertices;
    std::vector<std::uint16_t> m_aIndices;
    int m_iTerrainVertices = 0;
    int m_iTerrainFaces = 0;

    // What a receiver has just handed over.
    std::vector<V3DVECTOR3> m_aNewPositions;
    std::vector<std::uint16_t> m_aNewIndices;
};
