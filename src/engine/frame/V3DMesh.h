#pragma once

#include "engine/material/V3DMaterial.h"
#include "engine/stream/V3DVertexType.h"
#include "engine/texture/V3DTexturePtr.h"
#include "foundation/math/V3DOBB.h"

#include <vector>

class V3DStream;
class V3DViewport;
struct V3DMeshEntry;
struct V3DMeshRecord;

/// What the scene and its collisions read of a mesh. The mesh itself acts on none of them.
enum V3DMeshProperty : std::uint32_t {
    V3DMESH_2SIDED = 0x1,
    V3DMESH_CANSHOOTTHROUGH = 0x2,
    V3DMESH_NOMARK = 0x4,
    V3DMESH_CANPICKTHROUGH = 0x8,
    V3DMESH_ONGROUND = 0x10,
    V3DMESH_BSPPVS = 0x20,
    V3DMESH_NOTRENDER = 0x40,
    V3DMESH_WALKIGNORE = 0x80,
    V3DMESH_ONLYFORWALK = 0x100,
};

/// Which of `count` frames an animation frame shows; 0 when there are none.
constexpr int V3DWrapFrame(int frame, int count)
{
    return count > 0 ? (frame % count + count) % count : 0;
}

/// How a mesh thins out between two distances.
struct V3DMeshLOD {
    float fNear = 0;
    float fFar = 1;
    int iLimit = 3;                        ///< the fewest vertices that are kept
    std::vector<std::uint16_t> aVertexMap; ///< what stands in for each vertex once it is dropped
};

/// A mesh of a frame: a set of vertices for each animation frame, one list of indices, a texture and a material.
/// With levels of detail it drops its last vertices as the camera leaves. On a server it keeps nothing.
class V3DMesh : public V3DObject {
public:
    V3DMesh();
    ~V3DMesh() override;

    /// All vertices and indices are zero.
    bool Init(V3DDevice* pDevice, int iFrameCount, int iVertCount, int iIndexCount, bool bHasLOD, bool bLineList);
    bool Load(V3DDevice* pDevice, VFile* pFile);
    bool Release();

    /// Under the device's world matrix.
    bool Render(V3DViewport* pViewport);

    /// The number wraps.
    bool UpdateToFrame(int iFrame);
    bool UpdateVertexBuffer();
    /// The array must live as long as it is the one that is drawn.
    bool UpdateIndexBuffer(const std::uint16_t* pIndices, int iCount);

    bool IsAlphaMesh() const;
    bool IsLineList() const { return m_bLineList; }
    std::uint32_t GetProperties() const { return m_uProperties; }
    int GetMaterialType() const { return m_iMaterialType; }

    int GetFrameCount() const { return m_iFrameCount; }
    int GetCurrentFrame() const { return m_iCurrentFrame; }
    int GetVertCount() const { return m_iVertCount; }
    int GetIndexCount() const { return static_cast<int>(m_aIndices.size()); }
    int GetDrawnVertCount() const { return m_iDrawnVertCount; }
    int GetDrawnIndexCount() const { return m_iDrawnIndexCount; }
    std::span<const std::uint16_t> GetIndices() const { return m_aIndices; }

    // Of the current frame, or of any, whose number wraps.
    std::span<const V3DVERTEX> GetVerts() const { return GetVerts(m_iCurrentFrame); }
    std::span<const V3DVERTEX> GetVerts(int iFrame) const;
    V3DAABB GetAABB() const { return BoundsOf(m_iCurrentFrame).aabb; }
    V3DOBB GetOBB() const { return GetOBB(m_iCurrentFrame); }
    V3DOBB GetOBB(int iFrame) const { return BoundsOf(iFrame).obb; }

    V3DTexture* GetTexture() const { return m_pTexture.get(); }
    V3DTexture* GetDetailTexture() const { return m_pDetailTexture.get(); }
    V3DMaterial& GetMaterial() { return m_material; }
    /// Not owned; null goes back to its own.
    void SetMaterialOverride(const V3DMaterial* pMaterial) { m_pMaterialOverride = pMaterial; }
    /// Null unless it was loaded while the engine's mesh collector was on.
    V3DMeshEntry* GetCollectorSlot() const { return m_pCollectorSlot; }

private:
    struct Bounds {
        V3DAABB aabb;
        V3DOBB obb;
    };

    bool Adopt(V3DDevice* pDevice, V3DMeshRecord&& record, std::string_view fileName);
    bool LoadTextures(const V3DMeshRecord& record, std::string_view fileName);
    void BuildBounds();
    Bounds BoundsOf(int iFrame) const;
    int WantedVertexCount(const V3DViewport* pViewport) const;
    bool Reduce(int iVertCount);
    bool BuildReducedIndices(int iVertCount);
    void ShowDetailTexture();

    V3DDevice* m_pDevice = nullptr; ///< null on a server too
    std::unique_ptr<V3DStream> m_pStream;
    bool m_bLineList = false;
    bool m_bFilled = false;
    int m_iFrameCount = 0;
    int m_iCurrentFrame = 0;
    int m_iVertCount = 0;
    int m_iDrawnVertCount = 0;
    int m_iDrawnIndexCount = 0;
    std::vector<V3DVERTEX> m_aVerts; ///< frame after frame
    std::vector<std::uint16_t> m_aIndices;
    std::vector<Bounds> m_aBounds;
    std::optional<V3DMeshLOD> m_lod;
    std::vector<std::uint16_t> m_aReducedIndices;
    int m_iReducedTo = -1;

    V3DTexturePtr m_pTexture;
    V3DTexturePtr m_pDetailTexture;
    V3DMATRIX4 m_matDetail = g_matIdentity;
    V3DMaterial m_material;
    const V3DMaterial* m_pMaterialOverride = nullptr;
    std::uint32_t m_uProperties = 0;
    int m_iMaterialType = 0;
    V3DMeshEntry* m_pCollectorSlot = nullptr;
};
