#pragma once

#include "engine/stream/V3DStream.h"
#include "skin/mesh/V3DSkinVertex.h"
#include "skin/tracks/V3DKeyTrack.h"

#include <memory>

class V3DSkin;
class V3DSkinMeshBase;
class V3DSkinModel;
class VFile;

/// The target shapes of a mesh: the strongest of them are added to its vertices before the bones move them.
class V3DMorphMesh {
public:
    struct CHANNEL {
        VString strName;
        std::vector<V3DMORPHDELTA> aDeltas;     ///< one for each vertex of the owner
        const V3DWeightTrack* pTrack = nullptr; ///< the track manager's
        float fWeight = 0;

        // The deltas for a vertex shader: as they are, and in the order of each sub-mesh.
        std::unique_ptr<V3DStream> pStream;
        std::vector<std::unique_ptr<V3DStream>> aSubMeshStreams;
    };

    bool Init(V3DSkinMeshBase* pOwner);
    void Release();

    /// After the owner's own record.
    bool Load(VFile* pFile, const V3DSkin* pSkin);
    bool Save(VFile* pFile) const;

    /// For the owner's next sub-mesh, whose vertices copy these.
    bool AddSubMesh(std::span<const std::uint16_t> sourceVertices);

    /// Nothing animates the channels, so each gets its weight at time 0. Gives their numbers, strongest first, or none
    /// when there is nothing to draw.
    std::span<const std::uint8_t> UpdateChannelWeights(V3DSkinModel* pModel);

    /// Hands the vertex shader the drawn channels' deltas, from stream 1 on, and their weights.
    bool ApplyVSChannels(V3DSkinModel* pModel, std::optional<std::size_t> subMesh = {});

    /// Morphs a copy of the owner's vertices in software. The first weight of zero ends the channels.
    template <class Vertex>
    void Morph(V3DSkinModel* pModel, std::span<Vertex> vertices)
    {
        for (const std::uint8_t number : UpdateDrawnChannels(pModel)) {
            const CHANNEL& channel = m_aChannels[number];
            if (channel.fWeight == 0)
                break;
            for (std::size_t i = 0; i < vertices.size(); ++i) {
                vertices[i].pos += channel.fWeight * channel.aDeltas[i].pos;
                vertices[i].normal += channel.fWeight * channel.aDeltas[i].normal;
            }
        }
        for (Vertex& vertex : vertices)
            vertex.normal.Normalize();
    }

    const std::vector<CHANNEL>& GetChannels() const { return m_aChannels; }
    int GetDrawnChannelNum() const { return m_nDrawnChannels; }

    /// The one that follows the weights.
    int GetFirstBoneRegister() const;
    int GetDataSize() const;

private:
    bool UsesVertexShader() const;
    bool LoadChannel(Record& record, const V3DSkin* pSkin);
    bool LoadSortData(Record& record);
    bool SaveChannel(Record& record, const CHANNEL& channel) const;
    void BuildMorphData();
    std::span<const std::uint8_t> UpdateDrawnChannels(V3DSkinModel* pModel);

    V3DSkinMeshBase* m_pOwner = nullptr;
    std::vector<CHANNEL> m_aChannels;
    std::vector<std::uint8_t> m_aSortData; ///< for each frame, the channels' numbers from the strongest down
    int m_iFirstFrame = 0;
    int m_iLastFrame = 0;
    int m_iReserved = 0;
    int m_nDrawnChannels = 0;
};
