#pragma once

#include "foundation/math/V3DAABB.h"
#include "terrain/water/V3DWaterWave.h"

#include <optional>

class Record;
class V3DTerrainWater;

/// A rectangle of square cells at one height, some of which are water, and the waves on its shores. Row 0 lies at the
/// largest z.
class V3DWaterArea {
public:
    /// Reads a record of a scene file. After a failure the area is empty.
    bool Load(const V3DTerrainWater* pWater, VFile* pFile);
    /// Builds the waves and the box anew.
    void UpdateAll();
    /// Moves it and its waves. The height of the water stays.
    void ShiftTo(const V3DVECTOR3& vCentre);

    /// Whether the point lies strictly within the rectangle.
    bool Holds(const V3DVECTOR3& vPos) const;
    /// Outside the rectangle, of the nearest cell.
    bool IsWater(const V3DVECTOR3& vPos) const;
    bool IsCellDrawn(int row, int column) const { return (CellAt(row, column) & kDrawn) != 0; }
    /// In rows plus columns; nothing when all cells are dry.
    std::optional<std::int64_t> DistanceToWater(const V3DVECTOR3& vPos) const;

    int GetWaveVertCount() const;
    int GetWaveFaceCount() const;
    /// Writes all waves, one behind the other. `iBaseVertex` is added to each index.
    void CopyWaveToBuffer(WaveVertex* pVertices, std::uint16_t* pIndices, int iBaseVertex);

    int GetID() const { return m_iID; }
    void SetID(int id) { m_iID = id; }
    V3DCOLOR GetColor() const { return m_color; }
    float GetHeight() const { return m_fHeight; }
    /// Such an area never mirrors anything, and shows no waves.
    bool IsAlwaysSimple() const { return m_bAlwaysSimple; }
    int GetWidth() const { return m_iWidth; }
    int GetLength() const { return m_iLength; }
    float GetCellSize() const { return m_fCellSize; }
    const V3DVECTOR3& GetCenter() const { return m_vCentre; }
    /// It spans y from 0 to 1000, wherever the water stands.
    const V3DAABB& GetAABB() const { return m_box; }

private:
    static constexpr std::uint8_t kDrawn = 1;

    bool Read(VFile& file);
    void ReadGrid(Record& record);
    std::uint8_t CellAt(int row, int column) const { return m_aCells[std::size_t{1} * row * m_iWidth + column]; }
    int ColumnAt(const V3DVECTOR3& vPos) const;
    int RowAt(const V3DVECTOR3& vPos) const;

    const V3DTerrainWater* m_pWater = nullptr;
    int m_iID = 0;
    V3DCOLOR m_color = 0xFFCCCCCC;
    float m_fHeight = 0;
    bool m_bAlwaysSimple = false;
    int m_iWidth = 0;
    int m_iLength = 0;
    float m_fCellSize = 1;
    V3DVECTOR3 m_vCentre;
    V3DAABB m_box;
    std::vector<std::uint8_t> m_aCells; ///< not 0 for water
    std::vector<V3DWaterWave> m_aWaves;
};
