#pragma once

#include "engine/material/V3DMaterial.h"
#include "engine/texture/V3DTexturePtr.h"
#include "foundation/math/V3DAABB.h"
#include "foundation/math/V3DMatrix.h"

#include <utility>
#include <vector>

class V3DLitModel;
class V3DShader;
class V3DTextureProxy;
class V3DViewport;

struct V3DLITVERTEX {
    V3DVECTOR3 pos;
    V3DVECTOR3 normal;
    V3DCOLOR diffuse = 0;
    float u = 0, v = 0;
};

/// Triangles of one texture whose light is baked into two sets of vertex colours, such as day and night.
class V3DLitMesh : public V3DObject {
public:
    explicit V3DLitMesh(const V3DLitModel& owner) : m_owner(owner) {}

    bool Load(V3DDevice* pDevice, VFile* pFile);
    /// After a Load that failed: whether the file stands behind the mesh's record all the same, so that the next
    /// record can be read.
    bool IsRecordPassed() const { return m_bRecordPassed; }
    /// All vertices, colours and indices are zero.
    bool Create(V3DDevice* pDevice, int iVertCount, int iFaceCount, const char* szTexture);
    bool LoadTexture();
    void Release();

    /// Appends the other's triangles. False when the renderer could not draw the sum at once.
    bool Merge(const V3DLitMesh& other);
    /// Moves the vertices for good.
    void Bake(const V3DMATRIX4& transform);

    /// Queues it with the engine's V3DLitModelRender.
    bool Render(V3DViewport* pViewport);

    /// Writes its vertices, in the world and in the renderer's blend of colours, and its indices.
    bool FillRenderBuffers(V3DLITVERTEX* pVertices, int iBaseVertex, std::uint16_t* pIndices);

    int GetVertCount() const { return static_cast<int>(m_aVerts.size()); }
    int GetIndexCount() const { return static_cast<int>(m_aIndices.size()); }
    int GetFaceCount() const { return GetIndexCount() / 3; }
    std::span<const V3DLITVERTEX> GetVerts() const { return m_aVerts; }
    std::span<const std::uint16_t> GetIndices() const { return m_aIndices; }
    /// In the model's space.
    const V3DAABB& GetAABB() const { return m_aabb; }
    /// From the camera, when it was last queued.
    float GetDistance() const { return m_fDistance; }

    const VString& GetTextureName() const { return m_strTexture; }
    // Each may be null. The shader is the texture, when that is a script.
    V3DTexture* GetTexture() const { return m_pTexture.get(); }
    V3DTexture* GetRefractTexture() const { return m_pRefractTexture.get(); }
    V3DShader* GetShader() const;
    const V3DMaterial& GetMaterial() const { return m_material; }

    /// A picture that another pass draws, shown in place of the mesh's own image; null shows the image again.
    void ShowPicture(V3DTextureProxy* pPicture) { m_pPicture = pPicture; }
    V3DTextureProxy* GetPicture() const { return m_pPicture; }

    bool IsVisible() const { return m_bVisible; }
    void SetVisibility(bool bVisible) { m_bVisible = bVisible; }
    /// 0 to 255.
    int GetAlpha() const { return m_iAlpha; }
    void SetAlpha(int iAlpha);

    /// True the first time only, so that a mesh that cannot be drawn is logged once.
    bool NoteTooLarge() { return !std::exchange(m_bTooLarge, true); }

private:
    static constexpr float kNoBlendYet = -1;

    void CreateVertexBuffers(int iVertCount, int iFaceCount);
    void ReadGeometry(Record& record);
    bool LoadOne(const VString& name, V3DTexturePtr& pTexture);
    void UpdateColors();

    const V3DLitModel& m_owner;
    V3DDevice* m_pDevice = nullptr;
    VString m_strTexture;
    V3DTexturePtr m_pTexture;
    V3DTexturePtr m_pRefractTexture;
    V3DTextureProxy* m_pPicture = nullptr; ///< not owned
    V3DMaterial m_material;

    std::vector<V3DLITVERTEX> m_aVerts;
    std::vector<std::uint16_t> m_aIndices;
    std::vector<V3DCOLOR> m_aColorsA;
    std::vector<V3DCOLOR> m_aColorsB;
    V3DAABB m_aabb;
    float m_fBlendFactor = kNoBlendYet; ///< that the vertices' colours have
    float m_fDistance = kEmptyBoxBound;
    int m_iAlpha = kColorChannelMax;
    bool m_bVisible = true;
    bool m_bTooLarge = false;
    bool m_bRecordPassed = false;
};
