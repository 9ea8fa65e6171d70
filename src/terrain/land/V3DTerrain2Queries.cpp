/*
 * Answers questions about the loaded ground: the height at a point, where a ray hits, the
 * triangles of an area, and the light maps at a point. The geometry is that of the finest cells,
 * whatever level a block is drawn at. A Grid turns world positions into rows and columns, of
 * blocks or of cells, and Walk visits the squares along a segment. RayTrace nests two walks, over
 * blocks and over the cells of each. Without an active area no query finds anything.
 */
#include "foundation/math/V3DCollision.h"
#include "foundation/math/VRounding.h"
#include "terrain/land/V3DTerrain2.h"

namespace {

constexpr float kHighestGround = 99999;
/// Triangles grow by this many world units, so that no ray slips between two.
constexpr float kSeamWidth = 0.001f;
/// How far before a triangle V3DRayToTriangle stops.
constexpr float kStandOff = 0.01f;

struct Segment {
    V3DVECTOR3 vStart;
    V3DVECTOR3 vDelta;
};

/// Squares on the ground: rows run towards smaller z.
struct Grid {
    float ColumnAt(const V3DVECTOR3& point) const { return (point.x - fLeft) / fSize; }
    float RowAt(const V3DVECTOR3& point) const { return (fTop - point.z) / fSize; }
    int NearestColumn(const V3DVECTOR3& point) const
    {
        // A point on the right border of squares 0 to 16 gives 16, which the clamp turns into 15.
        // The rectangle must not be empty, or the limits cross.
        return std::clamp(TruncateToInt(ColumnAt(point)), squares.left, squares.right - 1);
    }
    int NearestRow(const V3DVECTOR3& point) const
    {
        return std::clamp(TruncateToInt(RowAt(point)), squares.top, squares.bottom - 1);
    }
    V3DAABB Box() const
    {
        return V3DAABB::FromMinsMaxs({fLeft + squares.left * fSize, -kHighestGround, fTop - squares.bottom * fSize},
                                     {fLeft + squares.right * fSize, kHighestGround, fTop - squares.top * fSize});
    }

    float fLeft;
    float fTop;
    float fSize;
    VRect squares;
};

Grid ActiveBlocksOf(const V3DTerrain2& terrain)
{
    return {terrain.GetArea().left, terrain.GetArea().top, terrain.GetHeader().fBlockSize, terrain.GetActiveRect()};
}

Grid CellsOf(const V3DTerrain2& terrain)
{
    const TerrainHeader& header = terrain.GetHeader();
    return {terrain.GetArea().left,
            terrain.GetArea().top,
            header.fCellSize,
            {0, 0, header.iColumns * header.iBlockGrid, header.iRows * header.iBlockGrid}};
}

Grid CellsOf(const V3DTerrain2Block& block, const TerrainHeader& header)
{
    const V3DAABB& box = block.GetBlockAABB();
    return {box.Mins.x, box.Maxs.z, header.fCellSize, {0, 0, header.iBlockGrid, header.iBlockGrid}};
}

struct Triangle {
    Triangle(const V3DTerrain2Block& block, const V3DTerrain2LOD::Cell& cell, int which)
        : vCorner(block.GetVertexPos(cell[3 * which])), vEdge1(block.GetVertexPos(cell[3 * which + 1]) - vCorner),
          vEdge2(block.GetVertexPos(cell[3 * which + 2]) - vCorner)
    {
    }

    /// Upward, and not of unit length.
    V3DVECTOR3 Normal() const { return V3DCrossProduct(vEdge1, vEdge2); }

    // Stays the first member, since the edges are computed from it during construction.
    V3DVECTOR3 vCorner;
    V3DVECTOR3 vEdge1;
    V3DVECTOR3 vEdge2;
};

/// Which way a walk goes along one axis of a grid, and at what fractions of it the lines are crossed.
struct Stepper {
    Stepper(float from, float to, int firstSquare, int lastSquare)
        : iSquare(firstSquare), iLast(lastSquare), iStep(lastSquare < firstSquare ? -1 : 1), fFrom(from),
          fLength(to - from)
    {
    }

    bool IsDone() const { return iSquare == iLast; }
    // From 2.25 to 4.25 the next line is 3, at (3 - 2.25) / 2 = 0.375; from 2.25 to 0.25 it is 2,
    // at 0.125. Walk asks only while neither axis is done, so fLength is not zero.
    float NextCrossing() const { return (iSquare + (iStep > 0) - fFrom) / fLength; }

    int iSquare;
    int iLast;
    int iStep;
    float fFrom;
    float fLength;
};

/// Calls `visit(row, column)` for the squares under the part of the segment that lies in the box, until it gives true.
template <class Visit>
bool Walk(const Segment& segment, const V3DAABB& box, const Grid& grid, Visit visit)
{
    // The margin gives the box of level ground a thickness.
    const V3DVECTOR3 mins = box.Mins - V3DVECTOR3(kStandOff);
    const V3DVECTOR3 maxs = box.Maxs + V3DVECTOR3(kStandOff);
    const auto entry = V3DRayToAABB(segment.vStart, segment.vDelta, mins, maxs);
    // Run backwards from its end, the segment meets the box where it would leave it.
    const auto exit = V3DRayToAABB(segment.vStart + segment.vDelta, -segment.vDelta, mins, maxs);
    if (!entry || !exit)
        return false;

    const V3DVECTOR3& from = entry->vPoint;
    const V3DVECTOR3& to = exit->vPoint;
    Stepper column(grid.ColumnAt(from), grid.ColumnAt(to), grid.NearestColumn(from), grid.NearestColumn(to));
    Stepper row(grid.RowAt(from), grid.RowAt(to), grid.NearestRow(from), grid.NearestRow(to));
    // Squares come in order along the segment, so stopping at a hit skips only squares farther on.
    // Each axis halts at its last square, so the walk ends.
    while (!visit(row.iSquare, column.iSquare)) {
        if (row.IsDone() && column.IsDone())
            return false;
        const bool sideways = row.IsDone() || (!column.IsDone() && column.NextCrossing() < row.NextCrossing());
        Stepper& next = sideways ? column : row;
        next.iSquare += next.iStep;
    }
    return true;
}

bool TraceTriangle(const Segment& segment, const Triangle& triangle, float growth, TerrainHit& hit)
{
    const auto& [corner, edge1, edge2] = triangle;
    const auto found = V3DRayToTriangle(segment.vStart, segment.vDelta, corner - (edge1 + edge2) * growth,
                                        corner + edge1 * (1 + growth), corner + edge2 * (1 + growth), true);
    // The hit point lies a little before the triangle, so a start that almost touches it can give
    // a negative fraction. Up to 0.01 units behind the start still counts, and becomes 0 below.
    const bool behindStart = found && found->fFraction * segment.vDelta.Magnitude() < -kStandOff;
    if (!found || behindStart)
        return false;
    hit.fFraction = std::max(found->fFraction, 0.0f);
    hit.vPoint = hit.vHitPos = segment.vStart + segment.vDelta * hit.fFraction;
    hit.vNormal = V3DNormalize(triangle.Normal());
    return true;
}

/// Writes the part of the rectangle of cells that lies in one block, and gives the end of its indices.
std::uint16_t* WriteFaces(const V3DTerrain2Block& block, const V3DTerrain2LOD& lod, const VRect& cells,
                          V3DVECTOR3* aPositions, std::uint16_t* pIndices)
{
    const int grid = lod.GetBlockGrid();
    const int left = block.GetColumn() * grid;
    const int top = block.GetRow() * grid;
    const VRect part = VIntersectRect(cells, {left, top, left + grid, top + grid});
    const int pitch = cells.Width() + 1;
    // The bounds are inclusive because n cells need n + 1 vertices. Blocks that meet write their
    // common border to the same places.
    for (int row = part.top; row <= part.bottom; ++row) {
        for (int column = part.left; column <= part.right; ++column) {
            // With a pitch of 5, the cell one row down and two columns in has corners 7, 8, 12 and
            // 13. Indices have 16 bits, so the area may hold at most 65536 vertices.
            const int at = (row - cells.top) * pitch + column - cells.left;
            aPositions[at] = block.GetVertexPos(lod.MapVertex(row - top, column - left));
            if (!part.Contains(column, row))
                continue;
            const bool flipped = lod.IsFlipped(row - top, column - left);
            pIndices =
                std::ranges::copy(V3DTerrain2LOD::SplitCell(at, at + 1, at + pitch, at + pitch + 1, flipped), pIndices)
                    .out;
        }
    }
    return pIndices;
}

/// The `count` cells around one, cut to 0..limit.
std::pair<int, int> CellsAround(float centre, int count, int limit)
{
    // For 4 cells, a centre of 10.6 gives 8 to 12, and 1.2 gives -1 to 3, cut to 0 to 3: the range
    // shrinks and does not shift. The sums need 64 bits, as a far centre could overflow an int.
    const std::int64_t first = std::int64_t{TruncateToInt(centre)} - count / 2;
    return {std::clamp<std::int64_t>(first, 0, limit), std::clamp<std::int64_t>(first + count, 0, limit)};
}

} // namespace

float V3DTerrain2::GetPosHeight(const V3DVECTOR3& vPos, V3DVECTOR3* pvNormal) const
{
    // Cleared first, so it stays that way where no ground is loaded; the 0 returned then could
    // also be a real height.
    if (pvNormal)
        pvNormal->Clear();
    const Grid blocks = ActiveBlocksOf(*this);
    const V3DAABB box = blocks.Box();
    // Without this test, the clamps in NearestRow and NearestColumn would give border heights to
    // points outside.
    const bool inside = vPos.x >= box.Mins.x && vPos.x <= box.Maxs.x && vPos.z >= box.Mins.z && vPos.z <= box.Maxs.z;
    if (m_active.rect.IsEmpty() || !inside)
        return 0;
    const V3DTerrain2Block* pBlock = GetBlock(blocks.NearestRow(vPos), blocks.NearestColumn(vPos));
    if (!pBlock)
        return 0;

    const Grid cells = CellsOf(*pBlock, m_header);
    const int row = cells.NearestRow(vPos);
    const int column = cells.NearestColumn(vPos);
    const float across = cells.ColumnAt(vPos) - column;
    const float down = cells.RowAt(vPos) - row;
    // Follows the order of SplitCell. Across 0.75 and down 0.5 is the first triangle, but in a
    // flipped cell the second, as 1.25 > 1.
    const bool second = m_pLODManager->IsFlipped(row, column) ? across + down > 1 : down >= across;
    const Triangle triangle(*pBlock, m_pLODManager->GetCell(row, column), second);

    V3DVECTOR3 normal = triangle.Normal();
    const V3DVECTOR3 offset = vPos - triangle.vCorner;
    // An offset within the plane is at right angles to the normal, which gives its y. A normal of
    // (-1, 2, 0) and 4 units along x give a rise of 2; the length of the normal cancels out.
    const float rise = normal.y != 0 ? -(normal.x * offset.x + normal.z * offset.z) / normal.y : 0;
    if (pvNormal) {
        normal.Normalize();
        *pvNormal = normal;
    }
    return triangle.vCorner.y + rise;
}

bool V3DTerrain2::RayTrace(const V3DVECTOR3& vStart, const V3DVECTOR3& vDirection, float length, TerrainHit* pHit) const
{
    // A miss leaves 1, the whole segment, and the other fields as they were.
    pHit->fFraction = 1;
    if (m_active.rect.IsEmpty())
        return false;

    const Segment segment{vStart, vDirection * length};
    // Turns world units into a share of an edge: 0.0005 for cells of 2 units.
    const float growth = kSeamWidth / m_header.fCellSize;
    const auto traceBlock = [&](const V3DTerrain2Block& block) {
        return Walk(segment, block.GetBlockAABB(), CellsOf(block, m_header), [&](int row, int column) {
            const V3DTerrain2LOD::Cell& cell = m_pLODManager->GetCell(row, column);
            return TraceTriangle(segment, {block, cell, 0}, growth, *pHit)
                   || TraceTriangle(segment, {block, cell, 1}, growth, *pHit);
        });
    };
    const Grid blocks = ActiveBlocksOf(*this);
    // The inner walk uses the real box of a block, so a ray that passes well above it tests no
    // cells. Blocks that are not loaded are stepped over.
    return Walk(segment, blocks.Box(), blocks, [&](int row, int column) {
        const V3DTerrain2Block* pBlock = GetBlock(row, column);
        return pBlock && traceBlock(*pBlock);
    });
}

// aPositions needs room for (width + 1) * (length + 1) entries and aIndices for 6 * width *
// length; at the terrain's border fewer are written. Positions lie row by row, in rows of
// pCells->Width() + 1, and pCells may be null.
bool V3DTerrain2::GetFacesOfArea(const V3DVECTOR3& vCentre, int width, int length, V3DVECTOR3* aPositions,
                                 std::uint16_t* aIndices, VRect* pCells) const
{
    if (m_active.rect.IsEmpty())
        return false;
    const Grid all = CellsOf(*this);
    const auto [left, right] = CellsAround(all.ColumnAt(vCentre), width, all.squares.right);
    const auto [top, bottom] = CellsAround(all.RowAt(vCentre), length, all.squares.bottom);
    const VRect cells{left, top, right, bottom};
    if (cells.IsEmpty())
        return false;

    const int grid = m_header.iBlockGrid;
    const auto forEachBlock = [&](auto visit) {
        for (int row = cells.top / grid; row * grid < cells.bottom; ++row) {
            for (int column = cells.left / grid; column * grid < cells.right; ++column)
                visit(GetBlock(row, column));
        }
    };
    // A first pass checks all blocks, so that nothing is written when one is missing.
    bool loaded = true;
    forEachBlock([&](const V3DTerrain2Block* pBlock) { loaded = loaded && pBlock; });
    if (!loaded)
        return false;

    forEachBlock([&](const V3DTerrain2Block* pBlock) {
        aIndices = WriteFaces(*pBlock, *m_pLODManager, cells, aPositions, aIndices);
    });
    if (pCells)
        *pCells = cells;
    return true;
}

bool V3DTerrain2::GetPosLightMap(const V3DVECTOR3& vPos, TerrainRect* pArea, V3DTexture** ppFirst,
                                 V3DTexture** ppSecond) const
{
    *ppFirst = *ppSecond = nullptr;
    if (m_active.rect.IsEmpty())
        return false;
    const Grid cells = CellsOf(*this);
    const int column = TruncateToInt(cells.ColumnAt(vPos));
    const int row = TruncateToInt(cells.RowAt(vPos));
    const V3DTerrain2Block* pBlock = GetBlock(row / m_header.iBlockGrid, column / m_header.iBlockGrid);
    const V3DTerrain2Mask* pMask = pBlock ? GetMask(pBlock->GetMaskIndex()) : nullptr;
    if (!pMask)
        return false;

    if (pArea) {
        const float side = m_header.iMaskCells * m_header.fCellSize;
        // The integer division finds the mask square: with 64 mask cells to a side, column 150
        // lies in square 2, two sides from the left.
        const float left = m_area.left + side * (column / m_header.iMaskCells);
        const float top = m_area.top - side * (row / m_header.iMaskCells);
        *pArea = {left, top, left + side, top - side};
    }
    *ppFirst = pMask->GetLightMap(0);
    *ppSecond = pMask->GetLightMap(1);
    // Either light map may still be null here.
    return true;
}
