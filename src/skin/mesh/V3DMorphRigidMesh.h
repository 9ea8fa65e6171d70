/*
 * Joins a V3DMorphMesh to a rigid mesh, passing each stage of the mesh's life on to both.
 */
#pragma once

#include "skin/mesh/V3DMorphMesh.h"
#include "skin/mesh/V3DRigidMesh.h"

/// A rigid mesh with target shapes.
class V3DMorphRigidMesh : public V3DRigidMesh {
public:
    V3DMorphRigidMesh() : V3DRigidMesh(V3DClassID::MorphRigidMesh) {}

    bool Init(V3DEngine* pEngine) override;
    void Release() override;
    bool Load(VFile* pFile, V3DSkin* pSkin) override;
    bool Save(VFile* pFile) override;
    bool Render(V3DViewport* pViewport, V3DSkinModel* pModel, V3DSkin* pSkin) override;

    int GetDataSize() const override { return V3DRigidMesh::GetDataSize() + m_morph.GetDataSize(); }
    int GetDrawnChannelNum() const override { return m_morph.GetDrawnChannelNum(); }
    const V3DMorphMesh& GetMorphData() const { return m_morph; }

private:
    bool RenderSoftware(V3DSkinModel* pModel);

    // Init gives it a pointer back to this mesh, from which it takes the device and the vertex
    // count, so it has to stay with its owner.
    V3DMorphMesh m_morph;
};
