#pragma once

#include "engine/device/V3DDevice.h"
#include "engine/stream/V3DStream.h"
#include "skin/mesh/V3DSkinMeshBase.h"
#include "skin/mesh/V3DSkinVertex.h"

class V3DBonePalette;
struct V3DPackedSubMesh;

/// A mesh whose vertices are each blended from up to four bones, in the way that the device chose.
class V3DSkinMesh : public V3DSkinMeshBase {
public:
    /// A part that a vertex shader draws alone, because the skin's bones do not all fit into its registers.
    struct SUBMESH {
        std::vector<int> aBones; ///< places in the skin's bone map
        std::unique_ptr<V3DStream> pStream;
    };

    V3DSkinMesh() : V3DSkinMesh(V3DClassID::SkinMesh) {}

    void Release() override;
    bool Load(VFile* pFile, V3DSkin* pSkin) override;
    bool Save(VFile* pFile) override;
    bool Render(V3DViewport* pViewport, V3DSkinModel* pModel, V3DSkin* pSkin) override;
    int GetDataSize() const override;

    const std::vector<V3DSKINVERTEX>& GetVertices() const { return m_aVertices; }

    /// Empty for a mesh that is drawn whole.
    const std::vector<SUBMESH>& GetSubMeshes() const { return m_aSubMeshes; }

    /// For one draw with a vertex shader.
    int GetMaxBones() const { return m_iMaxBones; }

protected:
    explicit V3DSkinMesh(V3DClassID kind) : V3DSkinMeshBase(kind) {}

    virtual bool LoadData(VFile* pFile, V3DSkin* pSkin);
    virtual bool CreateSubMeshes(V3DSkin* pSkin);
    virtual bool RenderSoftware(V3DViewport* pViewport, V3DSkinModel* pModel, const V3DBonePalette& palette);

    // For a mesh with further vertex streams, and with constants ahead of its bones.
    virtual int GetFirstBoneRegister() const;
    virtual bool ConvertProcessedSubMesh(const V3DPackedSubMesh& packed);
    virtual bool RenderPart(V3DSkinModel* pModel, V3DStream& stream, std::optional<std::size_t> subMesh);

    bool DrawBlended(V3DViewport* pViewport, const V3DSkinModel& model, const V3DBonePalette& palette,
                     std::span<const V3DSKINVERTEX> vertices);

    std::vector<V3DSKINVERTEX> m_aVertices;
    V3DSkinMethod m_method = V3DSkinMethod::VertexShader; ///< that the streams are made for

private:
    bool Transfer(Record& record, const RecordTexts& texts);
    bool UsesOnlyBonesOf(const V3DSkin& skin) const;

    void UpdateMaxBones();
    bool CreateVertexShaderSubMeshes(const V3DSkin& skin);
    bool CreateStream();
    bool CreateIndexedBlendMatSubMeshes();
    bool CreateSoftwareSubMeshes();

    bool RenderVertexShader(V3DViewport* pViewport, V3DSkinModel* pModel, const V3DBonePalette& palette);
    bool RenderIndexedBlend(V3DViewport* pViewport, const V3DSkinModel& model, const V3DBonePalette& palette);
    template <class Bones>
    void SetVSBlendMatrices(V3DViewport* pViewport, const V3DSkinModel& model, const V3DBonePalette& palette,
                            const Bones& bones) const;
    void SetIndexedBlendMatrices(const V3DBonePalette& palette) const;

    std::unique_ptr<V3DStream> m_pStream; ///< null when there are sub-meshes
    std::vector<SUBMESH> m_aSubMeshes;
    int m_iMaxBones = 0;
};
