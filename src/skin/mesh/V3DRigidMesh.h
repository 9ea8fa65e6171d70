#pragma once

#include "engine/stream/V3DStream.h"
#include "skin/mesh/V3DSkinMeshBase.h"

#include <memory>

/// A mesh that follows one bone as a whole.
class V3DRigidMesh : public V3DSkinMeshBase {
public:
    V3DRigidMesh() : V3DRigidMesh(V3DClassID::RigidMesh) {}

    void Release() override;
    bool Load(VFile* pFile, V3DSkin* pSkin) override;
    bool Save(VFile* pFile) override;

    /// False when the model lacks the bone.
    bool Render(V3DViewport* pViewport, V3DSkinModel* pModel, V3DSkin* pSkin) override;
    int GetDataSize() const override;

    /// Counts in the skeleton, not in the skin's bone map.
    int GetBoneIndex() const { return m_iBone; }
    const std::vector<V3DVERTEX>& GetVertices() const { return m_aVertices; }

protected:
    explicit V3DRigidMesh(V3DClassID kind) : V3DSkinMeshBase(kind) {}

    bool UsesVertexShader() const;
    bool RenderVertexShader(V3DViewport* pViewport, const V3DSkinModel& model, int iBoneRegister);
    bool SetBoneAsWorld(const V3DSkinModel& model) const;

    std::vector<V3DVERTEX> m_aVertices;
    std::unique_ptr<V3DStream> m_pStream;
    bool m_bStaticStream = true;

private:
    bool Transfer(Record& record, const RecordTexts& texts);
    bool CreateStream();

    int m_iBone = -1;
};
