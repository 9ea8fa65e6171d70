#pragma once

#include "foundation/math/V3DVector.h"
#include "scene/plants/CHLGrassBlock.h"
#include "terrain/land/V3DTerrain2.h"

#include <memory>
#include <span>
#include <vector>

class CHLGrassType;
class V3DDevice;
class V3DStream;
class V3DTexture;
class V3DViewport;

/// Plants one grass type over a rectangle of the stage: one bit for each cell says whether a blade grows there. Cell
/// (0, 0) lies at the corner of smallest x and largest z; columns run along x, rows along -z. Only the blocks near
/// the camera are built, and they are drawn in batches through the land's streams.
class CHLGrassBitsMap {
public:
    CHLGrassBitsMap() = default;
    ~CHLGrassBitsMap() { Release(); }
    CHLGrassBitsMap(const CHLGrassBitsMap&) = delete;
    CHLGrassBitsMap& operator=(const CHLGrassBitsMap&) = delete;

    /// All bits clear. False for a cell size that is not positive, and for a negative or oversized width or height.
    bool Init(V3DDevice* pDevice, CHLGrassType* pType, int id, const V3DVECTOR3& vCentre, float cellSize, int width,
              int height);
    /// Copies GetBitsSize() bytes: rows of width / 8 bytes, bit 7 of a byte the leftmost cell.
    void SetBits(const unsigned char* pBits);
    void Release();

    bool Tick(const V3DVECTOR3& vCameraPos);
    bool Render(V3DViewport* pViewport);

    /// Whether the cell's blade grows; false outside the map.
    bool IsCellSet(int column, int row) const;

    int GetID() const { return m_iID; }
    CHLGrassType* GetType() const { return m_pType; }
    const V3DVECTOR3& GetCenter() const { return m_vCenter; }
    const V3DVECTOR3& GetOrigin() const { return m_vOrigin; }
    float GetCellSize() const { return m_fCellSize; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    int GetBlocksX() const { return m_iBlocksX; }
    int GetBlocksZ() const { return m_iBlocksZ; }
    std::size_t GetBitsSize() const { return m_aBits.size(); }
    /// Null outside the grid.
    CHLGrassBlock* GetBlock(int column, int row) const;
    /// The blocks in the camera's range, in the order they came into it.
    std::span<CHLGrassBlock* const> GetActiveBlocks() const { return m_Active; }
    const TerrainRect& GetLightMapArea() const { return m_rcLightMap; }

private:
    bool InRange(const V3DVECTOR3& vCameraPos) const;
    void UpdateActiveList(const V3DVECTOR3& vCameraPos);
    void BuildQueuedBlocks();

    void SetTextureStages(bool bShader) const;
    void SetLightMapMapping(bool bShader, const V3DViewport& viewport) const;
    bool DrawBlocks(const V3DViewport& viewport, V3DStream& stream, bool bShader);
    void RestoreTextureStages(bool bShader) const;

    V3DDevice* m_pDevice = nullptr;
    CHLGrassType* m_pType = nullptr;
    int m_iID = 0;
    V3DTexture* m_pLightMap1 = nullptr;
    V3DTexture* m_pLightMap2 = nullptr;
    TerrainRect m_rcLightMap;
    std::vector<unsigned char> m_aBits;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iBlocksX = 0;
    int m_iBlocksZ = 0;
    V3DVECTOR3 m_vCenter;
    V3DVECTOR3 m_vOrigin;
    float m_fCellSize = 0;
    std::vector<std::unique_ptr<CHLGrassBlock>> m_ppBlocks;
    std::vector<CHLGrassBlock*> m_Active;
};
