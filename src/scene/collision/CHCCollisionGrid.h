#pragma once

#include "foundation/containers/hashtab.h"
#include "scene/collision/BrushTraceInfo.h"

#include <cstdint>
#include <vector>

class CHCBrushSet;
class ConvexBrush;

/// The brushes of the scenery around the camera, in square cells on the ground, so that a trace tests only the
/// brushes of the cells on its way. A brush lies in the cell of its box's centre; brushes outside the window of cells
/// wait on one side and are not traced. The grid owns no brush; a set must be removed before it goes.
class CHCCollisionGrid {
public:
    struct Cell {
        std::int16_t iColumn = 0;
        std::int16_t iRow = 0;
        V3DAABB box; ///< around its brushes
        std::vector<ConvexBrush*> aBrushes;
    };

    CHCCollisionGrid(int iCellSize, int iColumns, int iRows);
    CHCCollisionGrid(const CHCCollisionGrid&) = delete;
    CHCCollisionGrid& operator=(const CHCCollisionGrid&) = delete;

    /// The set's brushes are placed at the next update.
    void Add(CHCBrushSet* pSet);
    bool Remove(CHCBrushSet* pSet);
    /// Moves the window over the position, and places what was added.
    void Update(const V3DVECTOR3& vPos, bool bForce);
    /// With the filter, the brushes that are flagged for it are passed over. The best hit goes into the record.
    bool Trace(BrushTraceInfo& trace, bool bFilter) const;

    int GetCellSize() const { return m_iCellSize; }
    int GetColumnOf(float x) const;
    int GetRowOf(float z) const;
    /// Null when the window holds no such cell.
    const Cell* FindCell(int iColumn, int iRow) const;
    std::size_t GetCellsInUse() const { return m_cells.size(); }
    std::size_t GetPendingCount() const { return m_aPending.size(); }
    const std::vector<ConvexBrush*>& GetOutside() const { return m_aOutside; }

private:
    bool Recentre(const V3DVECTOR3& vPos, bool bForce);
    Cell* ObtainCell(int iColumn, int iRow, int iOldColumn, int iOldRow);
    void Place(ConvexBrush* pBrush);
    Cell* CellOf(const ConvexBrush& brush);

    int m_iCellSize;
    int m_iColumns;
    int m_iRows;
    std::uint16_t m_wCentreColumn = 0;
    std::uint16_t m_wCentreRow = 0;
    std::vector<Cell> m_aPool;
    std::size_t m_nPoolUsed = 0;
    hashtab<Cell*, std::uint32_t> m_cells;
    std::vector<CHCBrushSet*> m_aPending;
    std::vector<ConvexBrush*> m_aOutside;
};
