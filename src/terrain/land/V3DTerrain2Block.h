#pragma once

#include "foundation/math/V3DAABB.h"
#include "terrain/DayNightBlend.h"
#include "terrain/land/V3DTerrain2LOD.h"

class V3DTerrain2;

/// A block as a loader decodes it, row by row from the largest z. One of these serves all loads of a terrain.
struct TerrainBlockData {
    std::vector<float> aHeights;
    std::vector<V3DVECTOR3> aNormals;
    std::array<std::vector<V3DCOLOR>, 2> aColors; ///< by day and by night
};

/// The ground seen from above, from the two sides, and its place in the mask area.
struct TerrainCoordinates {
    enum Set { kXZ, kXY, kZY, kMask, kSetCount };

    float uv[kSetCount][2];
};

struct TerrainVertex {
    V3DVECTOR3 pos;
    V3DVECTOR3 normal;
    TerrainCoordinates coordinates;
};

struct TerrainLitVertex {
    V3DVECTOR3 pos;
    V3DCOLOR diffuse;
    V3DCOLOR specular;
    TerrainCoordinates coordinates;
};

/// One square of the terrain, with the level of detail at which it is drawn in this frame.
class V3DTerrain2Block {
public:
    static constexpr int kNotVisible = 0;
    using Neighbours = std::array<const V3DTerrain2Block*, V3DTerrain2LOD::kSideCount>;

    /// What draws the block at its level. Each vertex begins with its position.
    struct DrawRecord {
        const void* pVertices = nullptr;
        int iVertexCount = 0;
        int iIndexCount = 0;
        std::array<V3DTerrain2LOD::Indices, V3DTerrain2LOD::kPartCount> aIndices;
    };

    V3DTerrain2Block(const V3DTerrain2& terrain, int row, int column, int maskIndex, const TerrainBlockData& data);

    /// Chooses the index lists that suit its level and its neighbours'.
    const DrawRecord& SelectLevel();
    void ForgetSelection() { m_iLODKey = kNoKey; }

    /// `index` is one of the LOD manager's mapped indices.
    const V3DVECTOR3& GetVertexPos(int index) const
    {
        return m_aLitVertices.empty() ? m_aVertices[index].pos : m_aLitVertices[index].pos;
    }

    int GetRow() const { return m_iRow; }
    int GetColumn() const { return m_iColumn; }
    int GetMaskIndex() const { return m_iMaskIndex; }
    const V3DAABB& GetBlockAABB() const { return m_box; }

    int GetLevel() const { return m_iLevel; }
    void SetLevel(int level) { m_iLevel = level; }
    bool IsVisible() const { return m_iLevel != kNotVisible; }
    /// Left, top, right and bottom; they hold until the active area changes.
    void SetNeighbours(const Neighbours& neighbours) { m_aNeighbours = neighbours; }
    const Neighbours& GetNeighbours() const { return m_aNeighbours; }

    /// Whether the block has a reference to its mask area to give back.
    bool HoldsMask() const { return m_bHoldsMask; }
    void SetHoldsMask(bool holds) { m_bHoldsMask = holds; }

private:
    static constexpr int kNoKey = -1;

    void BuildVertices(const TerrainBlockData& data);
    void BlendColors();
    int DifferenceTo(int side) const;

    const V3DTerrain2& m_terrain;
    int m_iRow;
    int m_iColumn;
    int m_iMaskIndex;
    bool m_bHoldsMask = false;
    V3DAABB m_box;

    // Only one kind of vertex is filled.
    std::vector<TerrainVertex> m_aVertices;
    std::vector<TerrainLitVertex> m_aLitVertices;
    std::vector<std::array<V3DCOLOR, 2>> m_aBakedColors;
    DayNightBlend m_blend;

    int m_iLevel = kNotVisible;
    int m_iLODKey = kNoKey;
    Neighbours m_aNeighbours{};
    DrawRecord m_draw;
};
