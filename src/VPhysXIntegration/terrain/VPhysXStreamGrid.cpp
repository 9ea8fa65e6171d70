/*
 * Decides which cells to load, keep or replace as the centre moves. UpdateSimCenter has
 * RequestCellsAround walk the block of rows and columns near the centre; Touch renews cells that
 * are loaded, and RequestCell asks for the rest, which arrive through Store at once or by way of
 * FlushLoaded. A layout must be set before the radius, because reach, ranges and capacity are
 * worked out from the cell size.
 */
#include "VPhysXIntegration/terrain/VPhysXStreamGrid.h"

#include <algorithm>
#include <cmath>

using namespace physics;

namespace {

constexpr float kSmallestMove = 0.001f;
/// Keeps sums of cell numbers inside an int, whatever the distance.
constexpr float kFarthestCell = 1 << 28;

// Rounds towards zero: 25 over a cell size of 10 gives 2, and -5 gives 0. NaN is mapped to the far
// negative end because converting it to int is undefined.
int WholeCells(float fDistance, float fCellSize)
{
    const float fCells = fDistance / fCellSize;
    return static_cast<int>(std::isnan(fCells) ? -kFarthestCell : std::clamp(fCells, -kFarthestCell, kFarthestCell));
}

bool IsPositiveLength(float fLength)
{
    return fLength > 0.0f && std::isfinite(fLength);
}

} // namespace

bool VPhysXGridLayout::IsValid() const
{
    return rows > 0 && columns > 0 && IsPositiveLength(cellWidth) && IsPositiveLength(cellHeight);
}

void VPhysXStreamGrid::SetLayout(const VPhysXGridLayout& layout)
{
    UnloadAll();
    m_Layout = layout;
    // Zero also makes the next SetRadius compute afresh, even for the same radius as before.
    m_fRadius = 0.0f;
}

void VPhysXStreamGrid::SetRadius(float fRadius)
{
    if (fRadius == m_fRadius || !m_Layout.IsValid())
        return;

    // With half the diagonal as the margin, every cell that the radius touches has its centre within reach.
    const float fReach = fRadius + 0.5f * std::hypot(m_Layout.cellWidth, m_Layout.cellHeight);
    m_fRadius = fRadius;
    m_fSquaredReach = fReach * fReach;
    // The extra cell covers a centre that lies anywhere within its own cell. A radius of 25 with
    // cells of 10 by 10 gives ranges of 3, blocks of 7 by 7 and a capacity of at least 49.
    m_nRowRange = std::max(WholeCells(fRadius, m_Layout.cellHeight) + 1, 0);
    m_nColumnRange = std::max(WholeCells(fRadius, m_Layout.cellWidth) + 1, 0);

    const auto span = [](int range) { return 2 * static_cast<std::size_t>(range) + 1; };
    m_nCapacity = std::max(m_nCapacity, span(m_nRowRange) * span(m_nColumnRange));
}

// Lowering the capacity unloads nothing; Store then replaces cells instead of adding them. At
// least 1 is kept because Store needs a cell to replace once the cache is full.
void VPhysXStreamGrid::SetCapacity(std::size_t capacity)
{
    m_nCapacity = std::max<std::size_t>(capacity, 1);
}

void VPhysXStreamGrid::UnloadAll()
{
    m_aCells.clear();
    m_nRotatingPosition = 0;
}

bool VPhysXStreamGrid::UpdateSimCenter(const NxVec3& vCenter)
{
    if (m_fRadius == 0.0f)
        return true;

    bool bAnyInReach = true;
    if (HasMoved(vCenter) || m_aCells.empty()) {
        m_vLastCenter = vCenter;
        bAnyInReach = RequestCellsAround(vCenter);
    }
    FlushLoaded(); // Also at rest, or cells that arrive late would wait for the next move.
    // Comes after the flush, so that cells which have just arrived are unloaded too.
    if (!bAnyInReach)
        UnloadAll();
    return bAnyInReach;
}

bool VPhysXStreamGrid::HasMoved(const NxVec3& vCenter) const
{
    // Height does not count. The comparison is with the centre of the last request, so slow drift
    // adds up until it matters. The negated form makes a NaN centre count as moved.
    return !(std::abs(vCenter.x - m_vLastCenter.x) < kSmallestMove
             && std::abs(vCenter.z - m_vLastCenter.z) < kSmallestMove);
}

NxVec3 VPhysXStreamGrid::GetCorner(VPhysXCellIndex index) const
{
    return {m_Layout.originX + m_Layout.cellWidth * static_cast<float>(index.column), 0.0f,
            m_Layout.originZ + m_Layout.cellHeight * static_cast<float>(index.row)};
}

bool VPhysXStreamGrid::RequestCellsAround(const NxVec3& vCenter)
{
    const int centerRow = WholeCells(vCenter.z - m_Layout.originZ, m_Layout.cellHeight);
    const int centerColumn = WholeCells(vCenter.x - m_Layout.originX, m_Layout.cellWidth);
    const int lastRow = std::min(centerRow + m_nRowRange, m_Layout.rows - 1);
    const int lastColumn = std::min(centerColumn + m_nColumnRange, m_Layout.columns - 1);
    const NxVec3 vHalfCell{0.5f * m_Layout.cellWidth, 0.0f, 0.5f * m_Layout.cellHeight};

    bool bAnyInReach = false;
    for (int row = std::max(centerRow - m_nRowRange, 0); row <= lastRow; ++row) {
        for (int column = std::max(centerColumn - m_nColumnRange, 0); column <= lastColumn; ++column) {
            const NxVec3 vOffset = GetCorner({row, column}) + vHalfCell - vCenter;
            // Written so that a NaN distance skips the cell, too.
            if (!(vOffset.x * vOffset.x + vOffset.z * vOffset.z < m_fSquaredReach))
                continue;
            bAnyInReach = true;
            if (!Touch({row, column}))
                RequestCell({row, column});
        }
    }
    return bAnyInReach;
}

bool VPhysXStreamGrid::Touch(VPhysXCellIndex index)
{
    const auto cell = std::ranges::find(m_aCells, index, &Cell::index);
    if (cell == m_aCells.end())
        return false;
    cell->inUse = true;
    // With cells 1, 2, 3 and position 0, touching 3 gives 3, 2, 1 and position 1. Touching 1 then
    // gives 3, 1, 2 and position 2, which marks cell 2 for replacement.
    std::swap(*cell, m_aCells[m_nRotatingPosition]);
    Advance();
    return true;
}

void VPhysXStreamGrid::Store(Cell cell)
{
    if (m_aCells.size() < m_nCapacity) {
        m_aCells.push_back(std::move(cell));
        return;
    }
    // The assignment destroys the old content, which unloads that cell.
    m_aCells[m_nRotatingPosition] = std::move(cell);
    Advance();
}
