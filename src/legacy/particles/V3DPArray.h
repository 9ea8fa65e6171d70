#pragma once

#include "legacy/particles/V3DParticleSystem.h"

class V3DFrame;
class V3DMesh;

/// Breaks a model, as it stands, into solid fragments and throws them apart. The first trails smoke, unless the
/// array's name has "nosmoke_" in it. Standard particles it emits from its emitter along its direction.
class V3DPArray : public V3DParticleSystem {
public:
    V3DPArray() : V3DParticleSystem(V3DClassID::PArray) {}

    /// False without a model. One that is released before it is due to break gives no fragments.
    bool InitObjectFragment(V3DModel* pModel);

    std::size_t GetVertexCapacity() const { return m_nVertexCapacity; }

private:
    struct MeshInfo {
        const V3DFrame* pFrame;
        const V3DMesh* pMesh;
        std::size_t nTexture;
    };

    bool CollectMeshInfo(const V3DFrame& frame);
    bool AddMeshInfo(const V3DFrame& frame, const V3DMesh& mesh);

    bool EmitParticles() override;
    bool CanMakeDead() const override;
    void Launch(V3DParticle& particle) const;
    bool SplitModel(V3DModel& model);
    bool EmitOneFragment(std::span<const V3DLVERTEX> corners, const V3DVECTOR3& vNormal, std::size_t nTexture);
    void BuildSolid(V3DFragmentParticle& fragment, std::span<const V3DLVERTEX> corners, const V3DVECTOR3& vNormal);
    bool AttachSmoke(V3DFragmentParticle& fragment);

    std::weak_ptr<V3DModel> m_pModel;
    V3DVECTOR3 m_vModelCenter;
    std::vector<MeshInfo> m_aMeshes;
    std::vector<V3DTexture*> m_aTextures;

    // The fragments point into these, so they never grow beyond the room that was reserved.
    std::vector<V3DLVERTEX> m_aVertices;
    std::vector<std::uint16_t> m_aIndices;
    std::size_t m_nVertexCapacity = 0;
    bool m_bSmokeDue = false;
};
