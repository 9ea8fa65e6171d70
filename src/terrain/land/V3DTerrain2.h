#pragma once

#include "engine/material/V3DMaterial.h"
#include "engine/texture/V3DTexturePtr.h"
#include "foundation/thread/VScopedLock.h"
#include "terrain/land/TerrainHeader.h"
#include "terrain/land/V3DTerrain2Block.h"
#include "terrain/land/V3DTerrain2Mask.h"
#include "terrain/land/V3DTerrain2Render.h"

#include <deque>
#include <unordered_map>

class V3DCamera;
class V3DCameraBase;
class V3DEngine;
class V3DTerrain2Loader;

/// A rectangle of the ground: left and right are x, top and bottom z, and top is the larger.
struct TerrainRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct TerrainHit {
    V3DVECTOR3 vPoint;  ///< a little short of the ground
    V3DVECTOR3 vHitPos; ///< the same, for callers that also trace volumes
    V3DVECTOR3 vNormal;
    float fFraction = 1;
};

/// A streamed height field. Only the blocks in a window around a moving centre, the active area, are in memory; the
/// queries know nothing of the rest. The engine needs a V3DTerrain2Module, and outlives the terrain.
class V3DTerrain2 : public V3DDevObject {
public:
    enum class LODType { Off, DistanceAndHeight, Distance };

    V3DTerrain2();
    ~V3DTerrain2() override;

    /// Without rendering it serves the queries alone. A device without pixel shaders makes it vertex-lit.
    bool Init(V3DEngine* pEngine, float viewRadius, float activeRadius, bool bNoRender, bool bVertexLit);
    /// Reads the description and puts the terrain's middle at x, z. Blocks are always loaded by Update, on its thread.
    bool Load(std::string_view path, float x, float z, bool bMultiThread = false);
    virtual void Release();
    bool AfterDeviceReset() override;

    /// Moves the active area. Unless it jumps, the blocks that enter are loaded over several calls.
    virtual bool Update(int iDeltaTime, V3DCamera* pCamera, const V3DVECTOR3& vLoadCentre);

    /// Alpha blending must be on.
    bool Render(V3DViewport* pViewport);
    /// As it is seen through water of that height.
    bool RenderForRefract(V3DViewport* pViewport, float height);
    /// Chooses the blocks to draw, and their levels of detail.
    void UpdateVisibleBlocks(V3DViewport* pViewport);

    // Queries

    /// 0, and a zero normal, where no block is loaded.
    float GetPosHeight(const V3DVECTOR3& vPos, V3DVECTOR3* pvNormal = nullptr) const;
    /// The first hit on the way from vStart to vStart + vDirection * length.
    bool RayTrace(const V3DVECTOR3& vStart, const V3DVECTOR3& vDirection, float length, TerrainHit* pHit) const;
    /// The triangles of width x length cells around a point: (width + 1) x (length + 1) positions, and 6 indices to a
    /// cell. The terrain's edge cuts the rectangle; `pCells` gets what is left. False unless all of it is loaded.
    bool GetFacesOfArea(const V3DVECTOR3& vCentre, int width, int length, V3DVECTOR3* aPositions,
                        std::uint16_t* aIndices, VRect* pCells = nullptr) const;
    /// The light maps under a point and, unless `pArea` is null, the ground that they cover.
    bool GetPosLightMap(const V3DVECTOR3& vPos, TerrainRect* pArea, V3DTexture** ppFirst, V3DTexture** ppSecond) const;

    // Settings

    void SetLoadBlocksPerUpdate(int count) { m_iLoadBlocksPerUpdate = count; }
    void SetLODType(LODType type) { m_iLODType = type; }
    LODType GetLODType() const { return m_iLODType; }
    /// Where the second and the third level of detail begin.
    void SetLODDist(float nearDistance, float farDistance);
    /// The first layer above this level, and all that follow it, are not drawn.
    void SetMaxLayerLevel(int level) { m_iMaxLayerLevel = level; }
    int GetMaxLayerLevel() const { return m_iMaxLayerLevel; }
    /// 0 shows the first light map or set of vertex colours, 1 the second.
    void SetLightFactor(float factor) { m_fLightFactor = factor; }
    float GetLightFactor() const { return m_fLightFactor; }

    // What it holds

    bool IsLoaded() const { return m_bLoaded; }
    bool IsNoRender() const { return m_bNoRender; }
    bool IsVertexLit() const { return m_bVertexLit; }
    V3DDevice* GetDevice() const { return m_pDevice; }
    const TerrainHeader& GetHeader() const { return m_header; }
    const TerrainRect& GetArea() const { return m_area; }
    /// In columns and rows of blocks.
    const VRect& GetActiveRect() const { return m_active.rect; }
    /// Null unless it is loaded.
    V3DTerrain2Block* GetBlock(int row, int column) const;
    const V3DTerrain2Mask* GetMask(int index) const;
    const V3DTerrain2LOD* GetLODManager() const { return m_pLODManager; }
    const V3DTerrain2Loader* GetLoader() const { return m_pLoader.get(); }
    const V3DTerrain2Render& GetRender() const { return m_render; }
    const V3DMaterial& GetMaterial() const { return m_material; }
    /// The height from which a sub-terrain's side projections count.
    float GetBaseHeight(int subTerrain) const;

    // For the loaders and mask areas

    /// Loads an entry of the texture table on first use. Null when there is none.
    V3DTexture* AcquireTexture(std::uint32_t index);
    void ReleaseTexture(std::uint32_t index);
    TerrainBlockData& GetTempBufs() { return m_tempBufs; }

private:
    struct ActiveArea {
        std::size_t IndexOf(int row, int column) const { return (row - rect.top) * rect.Width() + column - rect.left; }

        VRect rect;
        std::vector<std::unique_ptr<V3DTerrain2Block>> aBlocks;
    };

    struct MaskEntry {
        std::unique_ptr<V3DTerrain2Mask> pMask;
        int iRefCount = 0;
    };

    struct TextureEntry {
        VString strFile;
        V3DTexturePtr pTexture;
        int iRefCount = 0;
    };

    bool ReadDescription(std::string_view path);
    bool ReadTables(Record& record);
    bool CreateLoader(std::string_view path);
    void CreateTempBufs();

    VRect WindowAround(const V3DVECTOR3& vCentre, float radius) const;
    bool SetLoadCentre(const V3DVECTOR3& vCentre);
    void LoadPendingBlocks();
    void LoadBlock(int row, int column);
    void UnloadBlock(std::unique_ptr<V3DTerrain2Block> pBlock);
    bool LoadMask(int index);
    void UnloadMask(int index);

    bool Draw(V3DViewport* pViewport, std::optional<float> refractHeight);
    void ChooseLevels(const V3DVECTOR3& vEye);
    int LevelForDistance(float distance) const;

    V3DEngine* m_pEngine = nullptr;
    V3DDevice* m_pDevice = nullptr;
    V3DTerrain2Render m_render{*this};
    V3DMaterial m_material;
    std::unique_ptr<V3DTerrain2Loader> m_pLoader;
    const V3DTerrain2LOD* m_pLODManager = nullptr;
    bool m_bNoRender = false;
    bool m_bVertexLit = false;
    bool m_bLoaded = false;

    TerrainHeader m_header;
    TerrainRect m_area;
    std::vector<float> m_aBaseHeights;
    std::vector<TextureEntry> m_aTextures;
    TerrainBlockData m_tempBufs;

    float m_fViewRadius = 100;
    float m_fActiveRadius = 100;
    int m_iLoadBlocksPerUpdate = 8;
    LODType m_iLODType = LODType::DistanceAndHeight;
    float m_fNearLODDist = 200;
    float m_fFarLODDist = 400;
    int m_iMaxLayerLevel = 4;
    float m_fLightFactor = 0;

    V3DVECTOR3 m_vLoadCentre;
    ActiveArea m_active;
    std::deque<int> m_pendingBlocks; ///< row * columns + column
    std::vector<V3DTerrain2Block*> m_aVisibleBlocks;
    mutable VCriticalSection m_csMasks;
    std::unordered_map<int, MaskEntry> m_masks;
};
