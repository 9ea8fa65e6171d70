/*
 * Builds, once for each grid size, the triangle lists of a square block at three levels of detail.
 * Init numbers the vertices first, those of the coarsest level in front, and then makes each list
 * twice: in plain grid order and translated through that numbering. A block is drawn as an
 * interior and four separate edges, so one edge can be exchanged when its neighbour is coarser. A
 * separate table of the finest cells serves lookups by row and column.
 */
#include "terrain/land/V3DTerrain2LOD.h"

#include "engine/core/V3DLog.h"

#include <algorithm>

namespace {

// Grid cells between neighbouring vertices: 4, 2 and 1 for levels 1, 2 and 3.
constexpr int StepOf(int level)
{
    return 1 << (V3DTerrain2LOD::kFinest - level);
}

constexpr int kCoarsestStep = StepOf(V3DTerrain2LOD::kCoarsest);
// A grid of 255 has 256 * 256 = 65536 vertices, the most that 16-bit indices can number.
constexpr int kLargestGrid = 255;

void Append(std::vector<std::uint16_t>& list, std::initializer_list<int> indices)
{
    list.insert(list.end(), indices.begin(), indices.end());
}

void Append(std::vector<std::uint16_t>& list, const V3DTerrain2LOD::Cell& cell)
{
    list.insert(list.end(), cell.begin(), cell.end());
}

} // namespace

bool V3DTerrain2LOD::IsValidGrid(int grid)
{
    // With a single coarse cell to a side, the two corner triangles of CreateEdge would overlap.
    // Grids of 8, 12 and 16 pass, 10 does not.
    return grid >= 2 * kCoarsestStep && grid <= kLargestGrid && grid % kCoarsestStep == 0;
}

V3DTerrain2LOD::Cell V3DTerrain2LOD::SplitCell(int topLeft, int topRight, int bottomLeft, int bottomRight,
                                               bool bFlipped)
{
    // GetPosHeight relies on this order: the first triangle is the one at the top right, or at the
    // top left when flipped.
    const auto cell = [](auto... corners) { return Cell{static_cast<std::uint16_t>(corners)...}; };
    return bFlipped ? cell(topLeft, topRight, bottomLeft, topRight, bottomRight, bottomLeft)
                    : cell(topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft);
}

bool V3DTerrain2LOD::Init(int grid)
{
    if (!IsValidGrid(grid))
        return V3DFail("V3DTerrain2LOD::Init, Failed to create index maps");
    m_iGrid = grid;
    CreateIndexMaps();
    for (int level = kCoarsest; level <= kFinest; ++level)
        CreateIndices(level);
    CreateGrids();
    return true;
}

V3DTerrain2LOD::Indices V3DTerrain2LOD::GetIndices(int level, Part part, int difference, bool bMapped) const
{
    // A neighbour can be at most level - 1 levels coarser: 2 for level 3, none for level 1.
    if (level < kCoarsest || level > kFinest || difference < 0 || difference >= level)
        return {};
    const Lists& lists = m_aLists[level - kCoarsest][part][difference];
    return bMapped ? lists.aMapped : lists.aGrid;
}

int V3DTerrain2LOD::GetVertexCount(int level) const
{
    const int side = m_iGrid / StepOf(level) + 1;
    return side * side;
}

bool V3DTerrain2LOD::IsFlipped(int row, int column) const
{
    const int last = m_iGrid - 1;
    return (row == 0 && column == last) || (row == last && column == 0);
}

/// Each edge is the left one, turned clockwise.
int V3DTerrain2LOD::EdgeIndex(Part side, int along, int depth) const
{
    // Turning the edge, not mirroring it, keeps its triangles clockwise. With a grid of 16, along
    // 4 and depth 0 is row 4, column 0 on the left and row 0, column 12 at the top.
    switch (side) {
    case kLeft: return GridIndex(along, depth);
    case kTop: return GridIndex(depth, m_iGrid - along);
    case kRight: return GridIndex(m_iGrid - along, m_iGrid - depth);
    default: return GridIndex(m_iGrid - depth, along);
    }
}

V3DTerrain2LOD::Cell V3DTerrain2LOD::CellAt(int row, int column, int step, bool bFlipped) const
{
    return SplitCell(GridIndex(row, column), GridIndex(row, column + step), GridIndex(row + step, column),
                     GridIndex(row + step, column + step), bFlipped);
}

void V3DTerrain2LOD::CreateIndexMaps()
{
    m_aIndexMap.resize(GetVertexCount(kFinest));
    std::uint16_t next = 0;
    for (int level = kCoarsest; level <= kFinest; ++level) {
        const int step = StepOf(level);
        for (int row = 0; row <= m_iGrid; row += step) {
            for (int column = 0; column <= m_iGrid; column += step) {
                // A vertex that lies on twice the step already has its number. With a grid of 16,
                // level 1 takes 0 to 24, level 2 goes on to 80 and level 3 to 288.
                const bool inCoarserLevel = level > kCoarsest && row % (2 * step) == 0 && column % (2 * step) == 0;
                if (!inCoarserLevel)
                    m_aIndexMap[GridIndex(row, column)] = next++;
            }
        }
    }
}

void V3DTerrain2LOD::CreateIndices(int level)
{
    const int step = StepOf(level);
    auto& lists = m_aLists[level - kCoarsest];
    lists[kInterior][0] = CreateMappedIndices(CreateInterior(step));
    for (const Part side : {kLeft, kTop, kRight, kBottom}) {
        lists[side][0] = CreateMappedIndices(CreateEdge(side, step));
        for (int difference = 1; difference < level; ++difference)
            lists[side][difference] = CreateMappedIndices(CreateStitchedEdge(side, step << difference));
    }
}

void V3DTerrain2LOD::CreateGrids()
{
    m_aCells.clear();
    for (int row = 0; row < m_iGrid; ++row) {
        for (int column = 0; column < m_iGrid; ++column) {
            for (std::uint16_t& index : m_aCells.emplace_back(CellAt(row, column, 1, IsFlipped(row, column))))
                index = m_aIndexMap[index];
        }
    }
}

V3DTerrain2LOD::List V3DTerrain2LOD::CreateInterior(int step) const
{
    List list;
    for (int row = step; row < m_iGrid - step; row += step) {
        for (int column = step; column < m_iGrid - step; column += step)
            Append(list, CellAt(row, column, step));
    }
    return list;
}

V3DTerrain2LOD::List V3DTerrain2LOD::CreateEdge(Part side, int step) const
{
    const auto at = [&](int along, int depth) { return EdgeIndex(side, along, depth); };
    const int last = m_iGrid - step;
    List list;
    Append(list, {at(0, 0), at(step, step), at(step, 0)});
    Append(list, {at(last, 0), at(last, step), at(m_iGrid, 0)});
    for (int along = step; along < last; along += step) {
        // Along runs backwards on the top and right sides, so the top left corner is not always
        // at(along, 0). It is the smallest index, as indices grow by row and then by column.
        const int topLeft = std::min({at(along, 0), at(along, step), at(along + step, 0), at(along + step, step)});
        Append(list, CellAt(topLeft / (m_iGrid + 1), topLeft % (m_iGrid + 1), step));
    }
    return list;
}

V3DTerrain2LOD::List V3DTerrain2LOD::CreateStitchedEdge(Part side, int segment) const
{
    const auto at = [&](int along, int depth) { return EdgeIndex(side, along, depth); };
    const int half = segment / 2;
    List list;
    for (int start = 0; start < m_iGrid; start += segment) {
        const int end = start + segment;
        // For level 3 beside level 2 the segment is 2: the first triangle joins (0, 0), (1, 1) and
        // (2, 0), and leaves out the edge vertex (1, 0), which the neighbour does not draw.
        Append(list, {at(start, 0), at(start + half, half), at(end, 0)});
        // The two triangles below lead over to the next segment, and the last one has none.
        if (end == m_iGrid)
            break;
        Append(list, {at(start + half, half), at(end, half), at(end, 0)});
        Append(list, {at(end, 0), at(end, half), at(end + half, half)});
    }
    return list;
}

V3DTerrain2LOD::Lists V3DTerrain2LOD::CreateMappedIndices(List indices) const
{
    List mapped = indices;
    for (std::uint16_t& index : mapped)
        index = m_aIndexMap[index];
    return {std::move(indices), std::move(mapped)};
}
