/*
 * Hooks a V3DMorphMesh into the loading, sub-mesh and drawing steps of V3DSkinMesh. The overrides
 * call the base class for the skinning and leave the deltas and weights to the morph data.
 */
#pragma once

#include "skin/mesh/V3DMorphMesh.h"
#include "skin/mesh/V3DSkinMesh.h"

/// A skin mesh with target shapes. Without vertex shaders it is both morphed and blended in software.
class V3DMorphSkinMesh : public V3DSkinMesh {
public:
    V3DMorphSkinMesh() : V3DSkinMesh(V3DClassID::MorphSkinMesh) {}

    bool Init(V3DEngine* pEngine) override;
    void Release() override;
    bool Save(VFile* pFile) override;

    int GetDataSize() const override { return V3DSkinMesh::GetDataSize() + m_morph.GetDataSize(); }
    int GetDrawnChannelNum() const override { return m_morph.GetDrawnChannelNum(); }
    const V3DMorphMesh& GetMorphData() const { return m_morph; }

private:
    bool LoadData(VFile* pFile, V3DSkin* pSkin) override;
    bool CreateSubMeshes(V3DSkin* pSkin) override;
    bool ConvertProcessedSubMesh(const V3DPackedSubMesh& packed) override;
    // The bones move up one register while channels are drawn, to leave room for their weights.
    int GetFirstBoneRegister() const override { return m_morph.GetFirstBoneRegister(); }
    bool RenderPart(V3DSkinModel* pModel, V3DStream& stream, std::optional<std::size_t> subMesh) override;
    bool RenderSoftware(V3DViewport* pViewport, V3DSkinModel* pModel, const V3DBonePalette& palette) override;

    // Its sub-mesh streams run parallel to the sub-meshes of the base class, so both must be built
    // together.
    V3DMorphMesh m_morph;
    std::vector<V3DSKINVERTEX> m_aMorphed; ///< kept only for its room
};
