/*
 * Keeps a window of cells around a position and traces rays and boxes against the brushes in them.
 * Add only queues a set; Update moves the window first and then places the queued brushes, so a
 * new set is not traced before the next Update. Cells come from a fixed pool and are reused as the
 * window moves, while the brushes they held go to the outside list, from which a later move can
 * bring them back. Trace picks cells by the box around their brushes and leaves the nearest hit in
 * the record.
 */
#include "scene/collision/CHCCollisionGrid.h"

#include "foundation/math/V3DCollision.h"
#include "scene/collision/CHCBrushSet.h"
#include "scene/collision/ConvexBrush.h"
#include "scene/collision/ConvexHullData.h"
#include "scene/collision/GridKey.h"

#include <algorithm>

namespace {

/// The table's first bucket count is the first prime above this.
constexpr std::size_t kExpectedCells = 256;

template <class T>
bool EraseFirst(std::vector<T>& items, const T& item)
{
    const auto found = std::ranges::find(items, item);
    if (found == items.end())
        return false;
    items.erase(found);
    return true;
}

bool IsSkipped(const ConvexBrush& brush, bool bRay)
{
    // A ray and a box heed different flags, so a brush can stop one and let the other through.
    return (brush.GetFlags() & (bRay ? ConvexHullData::SkipRays : ConvexHullData::SkipBoxTraces)) != 0;
}

} // namespace

// The pool keeps this size, so the Cell pointers in the table stay valid. Sizes below 1 become 1.
CHCCollisionGrid::CHCCollisionGrid(int iCellSize, int iColumns, int iRows)
    : m_iCellSize(std::max(iCellSize, 1)), m_iColumns(std::max(iColumns, 1)), m_iRows(std::max(iRows, 1)),
      m_wCentreColumn(grid_key::kNoCentre), m_wCentreRow(grid_key::kNoCentre),
      m_aPool(static_cast<std::size_t>(m_iColumns) * static_cast<std::size_t>(m_iRows)), m_cells(kExpectedCells)
{
}

int CHCCollisionGrid::GetColumnOf(float x) const
{
    return grid_key::Truncated(x, m_iCellSize);
}

int CHCCollisionGrid::GetRowOf(float z) const
{
    return grid_key::Truncated(z, m_iCellSize);
}

const CHCCollisionGrid::Cell* CHCCollisionGrid::FindCell(int iColumn, int iRow) const
{
    Cell* const* found = m_cells.get(grid_key::Of(iColumn, iRow));
    return found ? *found : nullptr;
}

void CHCCollisionGrid::Add(CHCBrushSet* pSet)
{
    m_aPending.push_back(pSet);
}

bool CHCCollisionGrid::Remove(CHCBrushSet* pSet)
{
    if (EraseFirst(m_aPending, pSet))
        return true;
    // The cell is found from the brush's present box, so its centre must not have changed since it
    // was placed. The cell's own box is not shrunk, which costs later traces only needless tests.
    for (int i = 0; i < pSet->GetBrushCount(); ++i) {
        ConvexBrush* pBrush = pSet->GetBrush(i);
        // A brush may wait outside while its cell is back in the window; it must not stay behind anywhere.
        Cell* pCell = CellOf(*pBrush);
        if (!pCell || !EraseFirst(pCell->aBrushes, pBrush))
            EraseFirst(m_aOutside, pBrush);
    }
    return true;
}

void CHCCollisionGrid::Update(const V3DVECTOR3& vPos, bool bForce)
{
    // Taken before Recentre, which appends the brushes of reused cells to the same list; the count
    // separates old entries from new.
    const std::size_t nWereOutside = m_aOutside.size();
    const bool bMoved = Recentre(vPos, bForce);

    for (CHCBrushSet* pSet : m_aPending) {
        for (int i = 0; i < pSet->GetBrushCount(); ++i)
            Place(pSet->GetBrush(i));
    }
    m_aPending.clear();

    if (bMoved) {
        // Those that the window has just left stay outside; the others may have come into it.
        std::vector<ConvexBrush*> outside = std::move(m_aOutside);
        m_aOutside.clear();
        for (std::size_t i = 0; i < outside.size(); ++i) {
            // With 3 brushes outside before the move and 2 added since, entries 0 to 2 are tried
            // again and entries 3 and 4 stay.
            if (i < nWereOutside)
                Place(outside[i]);
            else
                m_aOutside.push_back(outside[i]);
        }
    }
}

bool CHCCollisionGrid::Recentre(const V3DVECTOR3& vPos, bool bForce)
{
    const int column = GetColumnOf(vPos.x);
    const int row = GetRowOf(vPos.z);
    if (!bForce && static_cast<std::uint16_t>(column) == m_wCentreColumn
        && static_cast<std::uint16_t>(row) == m_wCentreRow)
        return false;

    // The centre is kept in 16 bits; the signed cast restores negatives, so a stored 65535 is -1
    // again.
    const int oldColumn = static_cast<std::int16_t>(m_wCentreColumn);
    const int oldRow = static_cast<std::int16_t>(m_wCentreRow);
    const int firstRow = row - (m_iRows - 1) / 2;
    const int firstColumn = column - (m_iColumns - 1) / 2;
    for (int r = firstRow; r < firstRow + m_iRows; ++r) {
        for (int c = firstColumn; c < firstColumn + m_iColumns; ++c) {
            // The cell to reuse is the new one's reflection through the midpoint of both centres.
            // With 5 columns and the centre going from 10 to 11, column 13 is missing, and 10 + 11
            // - 13 gives 8, the column that falls out.
            if (!FindCell(c, r))
                ObtainCell(c, r, oldColumn + column - c, oldRow + row - r);
        }
    }
    // Stored last, since the reflection needs the old centre.
    m_wCentreColumn = static_cast<std::uint16_t>(column);
    m_wCentreRow = static_cast<std::uint16_t>(row);
    return true;
}

CHCCollisionGrid::Cell* CHCCollisionGrid::ObtainCell(int iColumn, int iRow, int iMirrorColumn, int iMirrorRow)
{
    Cell* pCell = nullptr;
    if (m_nPoolUsed < m_aPool.size()) {
        pCell = &m_aPool[m_nPoolUsed++];
    } else {
        // The cell that the move leaves on the far side: it lies in the old window and not in the new one.
        const std::uint32_t mirror = grid_key::Of(iMirrorColumn, iMirrorRow);
        Cell* const* found = m_cells.get(mirror);
        if (!found)
            return nullptr;
        pCell = *found;
        // Copied before the clear below, or the grid would lose these brushes.
        m_aOutside.insert(m_aOutside.end(), pCell->aBrushes.begin(), pCell->aBrushes.end());
        m_cells.erase(mirror);
    }
    pCell->iColumn = static_cast<std::int16_t>(iColumn);
    pCell->iRow = static_cast<std::int16_t>(iRow);
    pCell->box.Clear();
    pCell->aBrushes.clear();
    m_cells.put(grid_key::Of(iColumn, iRow), pCell);
    return pCell;
}

CHCCollisionGrid::Cell* CHCCollisionGrid::CellOf(const ConvexBrush& brush)
{
    const V3DVECTOR3& centre = brush.GetAABB().Center;
    Cell* const* found = m_cells.get(grid_key::Of(GetColumnOf(centre.x), GetRowOf(centre.z)));
    return found ? *found : nullptr;
}

void CHCCollisionGrid::Place(ConvexBrush* pBrush)
{
    Cell* pCell = CellOf(*pBrush);
    if (!pCell) {
        m_aOutside.push_back(pBrush);
        return;
    }
    pCell->aBrushes.push_back(pBrush);
    // The box takes in the whole brush, even where it reaches beyond the cell's square, so Trace
    // does not miss that part.
    pCell->box.Merge(pBrush->GetAABB());
}

bool CHCCollisionGrid::Trace(BrushTraceInfo& trace, bool bFilter) const
{
    BrushTraceInfo best = trace;
    // The fraction that the caller passes in is not compared: a hit overwrites it, and without a
    // hit the record stays as it was.
    best.fFraction = BrushTraceInfo::kNoHit;
    bool bHit = false;
    // False once a hit at the very start ends the search.
    const auto traceCell = [&](const Cell& cell) {
        for (const ConvexBrush* pBrush : cell.aBrushes) {
            if (bFilter && IsSkipped(*pBrush, trace.bRay))
                continue;
            BrushTraceInfo attempt = trace;
            attempt.fFraction = BrushTraceInfo::kNoHit;
            attempt.bStartSolid = attempt.bAllSolid = false;
            if (!pBrush->Trace(attempt) || attempt.fFraction >= best.fFraction)
                continue;
            best.TakeResult(attempt);
            bHit = true;
            if (best.fFraction == 0.0f)
                return false;
        }
        return true;
    };

    for (const auto& [key, pCell] : m_cells) {
        if (pCell->aBrushes.empty())
            continue;
        const V3DAABB& box = pCell->box;
        const bool bNear = trace.bRay
                               ? V3DRayToAABB(trace.vStart, trace.vDelta, box.Mins, box.Maxs).has_value()
                               : V3DAABBOverlap(trace.boxSweep.Center, trace.boxSweep.Extents, box.Center, box.Extents);
        if (bNear && !traceCell(*pCell))
            break;
    }
    if (!bHit)
        return false;
    trace.TakeResult(best);
    trace.plane.vNormal.Normalize();
    return true;
}
