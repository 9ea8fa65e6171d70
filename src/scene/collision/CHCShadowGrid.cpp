/*
 * Sorts the triangles of lit models into ground cells and, for a shadow request, returns the parts
 * that a box along the light covers. Add queues an object; Update creates the window's cells and
 * copies the triangles of queued objects that touch the window into a shared pool, to which the
 * cells refer by index. Triangles stay registered when the window moves on and go only with
 * Remove, which needs the model still loaded to find their cells. GetReceivers walks the cells
 * near the caster, clips the triangles that face the light to the box, and writes an indexed mesh.
 */
#include "scene/collision/CHCShadowGrid.h"

#include "foundation/math/V3DCollision.h"
#include "foundation/time/VTime.h"
#include "scene/collision/CHCLitModelObject.h"
#include "scene/collision/GridKey.h"
#include "scene/collision/TriangleBoxOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

/// The table's first bucket count is the first prime above this.
constexpr std::size_t kExpectedCells = 512;
/// Cells reach this high and low, far beyond any stage.
constexpr float kCellHeight = 9000.0f;
constexpr float kWindowHeight = 9999.0f;
/// A triangle enters no cell farther than this from the centre, so that a huge one cannot flood the table.
constexpr int kFarthestCell = 256;
/// How far from the caster's cell a request looks, in world units.
constexpr int kRequestReach = 15;
/// Past this the light runs close to the y axis, and the box's sides are taken from z instead.
constexpr float kSteepLight = 0.7f;
/// The output's indices are 16 bits wide.
constexpr std::size_t kMostVertices = std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1;

float Milliseconds(std::uint64_t start)
{
    constexpr float kMicrosecondsPerMillisecond = 1000.0f;
    return static_cast<float>(VGetMicroSecond() - start) / kMicrosecondsPerMillisecond;
}

bool IsFinite(const V3DVECTOR3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The heights start crossed over, lowest 9000 and highest -9000, so that the first WidenHeight
// sets both to its own y. Column -1 of size 10 spans -10 to 0, which agrees with flooring a
// position to its column.
V3DAABB EmptyCellBox(int column, int row, int size)
{
    const float half = size * 0.5f;
    V3DAABB box;
    box.Center = {size * (column + 0.5f), 0.0f, size * (row + 0.5f)};
    box.Extents = {half, 0.0f, half};
    box.Mins = {box.Center.x - half, kCellHeight, box.Center.z - half};
    box.Maxs = {box.Center.x + half, -kCellHeight, box.Center.z + half};
    return box;
}

// Centre and extents are renewed as well, because the overlap tests read those. Heights 5 and then
// 8 give centre 6.5 and extent 1.5.
void WidenHeight(V3DAABB& box, float y)
{
    box.Mins.y = std::min(box.Mins.y, y);
    box.Maxs.y = std::max(box.Maxs.y, y);
    box.Center.y = (box.Mins.y + box.Maxs.y) * 0.5f;
    box.Extents.y = box.Maxs.y - box.Center.y;
}

/// A shadow's box: it starts at the caster and runs along the light.
struct ShadowBox {
    // vDir holds both the direction and the length of the box and must not be zero, as the axes
    // are built from it. From vPos (0, 10, 0) with vDir (0, -20, 0) the centre is the origin and
    // the half length 10.
    explicit ShadowBox(const SHADOWRECEIVERS& request)
    {
        V3DVECTOR3 z = request.vDir;
        const float length = z.Normalize();
        // Both choices are perpendicular to z. For a light straight down, (z.z, 0, -z.x) would be
        // the zero vector, which has no direction; the other gives (0, 0, -1).
        V3DVECTOR3 x = std::fabs(z.y) > kSteepLight ? V3DVECTOR3(0, -z.z, z.y) : V3DVECTOR3(z.z, 0, -z.x);
        x.Normalize();
        V3DVECTOR3 y = V3DCrossProduct(x, z);
        y.Normalize();
        const float side = std::max(request.fRadius1, request.fRadius2);
        obb.Center = request.vPos + request.vDir * 0.5f;
        obb.XAxis = x;
        obb.YAxis = y;
        obb.ZAxis = z;
        obb.Extents = {side, side, length * 0.5f};
        obb.UpdateExtAxes();
        toWorld.SetFromAxes(obb.Center, x, y, z);
    }

    // The axes are orthonormal, so the transposed rotation undoes toWorld once the centre is
    // subtracted.
    V3DVECTOR3 ToBox(const V3DVECTOR3& point) const { return V3DMulVec3x3Transposed(point - obb.Center, toWorld); }
    V3DVECTOR3 ToWorld(const V3DVECTOR3& point) const { return point * toWorld; }

    V3DOBB obb;
    V3DMATRIX4 toWorld;
};

using Polygon = std::vector<V3DVECTOR3>;

/// Keeps the part of the polygon where the coordinate on the axis, times the side, is at most the limit.
Polygon Clip(const Polygon& polygon, int axis, float side, float limit)
{
    Polygon kept;
    const auto inside = [&](const V3DVECTOR3& p) { return p[axis] * side <= limit; };
    // Walks the edges in order and adds a crossing before the edge's end, which keeps the winding.
    // A convex polygon gains at most one corner.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const V3DVECTOR3& from = polygon[i];
        const V3DVECTOR3& to = polygon[(i + 1) % polygon.size()];
        if (inside(from) != inside(to)) {
            // The ends lie on different sides, so the divisor is not zero. From 1 to 5 with limit
            // 3 and side 1, t is (3 - 1) / 4 = 0.5.
            const float t = (limit - from[axis] * side) / ((to[axis] - from[axis]) * side);
            kept.push_back(from + (to - from) * t);
        }
        if (inside(to))
            kept.push_back(to);
    }
    return kept;
}

} // namespace

// Even counts lose one, so 8 becomes 7 and the centre cell has as many cells on either side;
// EvictCells relies on this when it halves them. A 7 by 7 window sets the cell limit to 98.
CHCShadowGrid::CHCShadowGrid(int iCellSize, int iColumns, int iRows)
    : m_iCellSize(std::max(iCellSize, 1)), m_iColumns(std::max(iColumns - (iColumns % 2 == 0 ? 1 : 0), 1)),
      m_iRows(std::max(iRows - (iRows % 2 == 0 ? 1 : 0), 1)), m_wCentreColumn(grid_key::kNoCentre),
      m_wCentreRow(grid_key::kNoCentre), m_iMaxCells(2 * m_iColumns * m_iRows), m_cells(kExpectedCells),
      m_aPool(kPoolStep)
{
}

std::uint32_t CHCShadowGrid::Key(int iColumn, int iRow)
{
    return grid_key::Of(iColumn, iRow);
}

int CHCShadowGrid::Add(CHCLitModelObject* pObject)
{
    if (pObject->IsHidden() || pObject->GetBrushCount() == 0)
        return m_counters.iObjects;
    m_aPending.push_back(pObject);
    return ++m_counters.iObjects;
}

bool CHCShadowGrid::Remove(CHCLitModelObject* pObject)
{
    // Whatever it is now, it may have been registered: nothing of it may stay behind.
    if (const auto pending = std::ranges::find(m_aPending, pObject); pending != m_aPending.end()) {
        m_aPending.erase(pending);
        --m_counters.iObjects;
        return true;
    }

    // Its triangles lie up to a push beyond its box, where a flat one would touch its cells' boxes only just; twice
    // the push leaves room for rounding.
    V3DAABB box = pObject->GetAABB();
    box.Extents += V3DVECTOR3(2 * kPush);
    int removed = 0;
    for (auto& [key, cell] : m_cells) {
        if (cell.aTriangles.empty() || !V3DAABBOverlap(cell.box.Center, cell.box.Extents, box.Center, box.Extents))
            continue;
        // The indices must leave the cells before the pool entries are freed below; otherwise a
        // reused entry would turn up in the old cells too.
        std::erase_if(cell.aTriangles, [&](int index) {
            Triangle& triangle = m_aPool[static_cast<std::size_t>(index)];
            if (triangle.pOwner != pObject)
                return false;
            --triangle.iCellCount;
            return true;
        });
    }
    for (Triangle& triangle : m_aPool) {
        if (triangle.pOwner == pObject) {
            triangle = {};
            ++removed;
        }
    }
    if (removed > 0)
        --m_counters.iObjects;
    m_counters.iTriangles -= removed;
    EvictCells();
    return true;
}

void CHCShadowGrid::Update(const V3DVECTOR3& vPos, bool bForce)
{
    const std::uint64_t start = VGetMicroSecond();
    // Comes first, because Insert measures its farthest cell from the new centre.
    Recentre(vPos, bForce);

    const V3DVECTOR3 windowExtents(m_iCellSize * m_iColumns * 0.5f, kWindowHeight, m_iCellSize * m_iRows * 0.5f);
    int added = 0;
    std::erase_if(m_aPending, [&](CHCLitModelObject* pObject) {
        // The budget is checked before each object, and an object goes in whole, so one update can
        // exceed it. Those left over, and those outside the window, stay queued. Forcing lifts the
        // budget but not the window test.
        if (added > kTrianglesPerUpdate && !bForce)
            return false;
        const V3DAABB box = pObject->GetAABB();
        if (!V3DAABBOverlap(vPos, windowExtents, box.Center, box.Extents))
            return false;
        added += AddTriangles(*pObject);
        return true;
    });

    m_counters.iPending = static_cast<int>(m_aPending.size());
    m_counters.iTrianglesAdded = added;
    m_counters.iTriangles += added;
    m_counters.fUpdateTime = Milliseconds(start);
}

bool CHCShadowGrid::Recentre(const V3DVECTOR3& vPos, bool bForce)
{
    const int column = grid_key::Floored(vPos.x, m_iCellSize);
    const int row = grid_key::Floored(vPos.z, m_iCellSize);
    if (!bForce && static_cast<std::uint16_t>(column) == m_wCentreColumn
        && static_cast<std::uint16_t>(row) == m_wCentreRow)
        return false;
    const int firstRow = row - (m_iRows - 1) / 2;
    const int firstColumn = column - (m_iColumns - 1) / 2;
    for (int r = firstRow; r < firstRow + m_iRows; ++r) {
        for (int c = firstColumn; c < firstColumn + m_iColumns; ++c)
            CreateCell(c, r);
    }
    m_wCentreColumn = static_cast<std::uint16_t>(column);
    m_wCentreRow = static_cast<std::uint16_t>(row);
    return true;
}

CHCShadowGrid::Cell& CHCShadowGrid::CreateCell(int iColumn, int iRow)
{
    const std::uint32_t key = Key(iColumn, iRow);
    if (Cell* pCell = m_cells.get(key))
        return *pCell;
    m_cells.put(key, {EmptyCellBox(iColumn, iRow, m_iCellSize), {}});
    return *m_cells.get(key);
}

int CHCShadowGrid::AddTriangles(const CHCLitModelObject& object)
{
    const V3DLitModel* pModel = object.GetLitModel();
    if (!pModel)
        return 0;
    int added = 0;
    for (const auto& pMesh : pModel->GetMeshes()) {
        const std::span<const V3DLITVERTEX> vertices = pMesh->GetVerts();
        const std::span<const std::uint16_t> indices = pMesh->GetIndices();
        // An incomplete last triangle is dropped: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
                continue;
            const auto pushed = [&](std::uint16_t index) {
                return vertices[index].pos + vertices[index].normal * kPush;
            };
            const V3DVECTOR3 a = pushed(indices[i]), b = pushed(indices[i + 1]), c = pushed(indices[i + 2]);
            if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c))
                continue;
            const int entry = TakeFreeEntry();
            // Setting the owner is what takes the entry; until then TakeFreeEntry would find it
            // again.
            m_aPool[static_cast<std::size_t>(entry)] = {&object, a, b, c, V3DCrossProduct(b - a, c - a), 0, 0};
            Insert(entry);
            ++added;
        }
    }
    return added;
}

int CHCShadowGrid::TakeFreeEntry()
{
    // Goes round once from the last find: with 8 entries and a start of 6, it looks at 6, 7, then
    // 0 to 5.
    for (std::size_t step = 0; step < m_aPool.size(); ++step) {
        const std::size_t entry = (m_nNextEntry + step) % m_aPool.size();
        if (!m_aPool[entry].pOwner) {
            m_nNextEntry = entry;
            return static_cast<int>(entry);
        }
    }
    m_nNextEntry = m_aPool.size();
    // Growing may move the entries, so no reference into the pool may be held across this call;
    // the indices in the cells stay valid.
    m_aPool.resize(m_aPool.size() + kPoolStep);
    return static_cast<int>(m_nNextEntry);
}

void CHCShadowGrid::Insert(int iTriangle)
{
    Triangle& triangle = m_aPool[static_cast<std::size_t>(iTriangle)];
    const V3DVECTOR3 mins = V3DVecMin(V3DVecMin(triangle.a, triangle.b), triangle.c);
    const V3DVECTOR3 maxs = V3DVecMax(V3DVecMax(triangle.a, triangle.b), triangle.c);
    const int centreColumn = static_cast<std::int16_t>(m_wCentreColumn);
    const int centreRow = static_cast<std::int16_t>(m_wCentreRow);
    // The triangle's bounds give the candidate cells: with size 10, x from -3 to 12 means columns
    // -1 to 1. A triangle wholly beyond the farthest cells enters none.
    const int firstColumn = std::max(grid_key::Floored(mins.x, m_iCellSize), centreColumn - kFarthestCell);
    const int lastColumn = std::min(grid_key::Floored(maxs.x, m_iCellSize), centreColumn + kFarthestCell);
    const int firstRow = std::max(grid_key::Floored(mins.z, m_iCellSize), centreRow - kFarthestCell);
    const int lastRow = std::min(grid_key::Floored(maxs.z, m_iCellSize), centreRow + kFarthestCell);

    const float half = m_iCellSize * 0.5f;
    const V3DVECTOR3 halfExtents(half, kCellHeight, half);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const V3DVECTOR3 centre(m_iCellSize * (column + 0.5f), 0.0f, m_iCellSize * (row + 0.5f));
            if (!TriangleBoxOverlap(centre, halfExtents, triangle.a, triangle.b, triangle.c, triangle.vNormal))
                continue;
            Cell& cell = CreateCell(column, row);
            cell.aTriangles.push_back(iTriangle);
            // The whole triangle's heights count, not just the part inside the cell, so the box
            // may be taller than needed but not too short.
            for (const V3DVECTOR3& corner : {triangle.a, triangle.b, triangle.c})
                WidenHeight(cell.box, corner.y);
            ++triangle.iCellCount;
        }
    }
}

void CHCShadowGrid::EvictCells()
{
    if (static_cast<int>(m_cells.size()) < m_iMaxCells)
        return;
    // One pass: the cells that may go, go; the others stay, however full the table is.
    const int halfColumns = m_iColumns / 2;
    const int halfRows = m_iRows / 2;
    for (auto at = m_cells.begin(); at != m_cells.end();) {
        // Undoes the key: the column is in the low 16 bits and the row in the high ones, both
        // signed, so 0x0003FFFF is column -1, row 3.
        const int column = static_cast<std::int16_t>(at->key & 0xFFFF);
        const int row = static_cast<std::int16_t>(at->key >> 16);
        const bool bOutside = std::abs(grid_key::Distance(m_wCentreColumn, column)) > halfColumns
                              || std::abs(grid_key::Distance(m_wCentreRow, row)) > halfRows;
        // A cell with triangles must stay, even outside the window, as they are not inserted again
        // when the window returns.
        if (at->value.aTriangles.empty() && bOutside)
            at = m_cells.erase(at);
        else
            ++at;
    }
}

float CHCShadowGrid::GetReceivers(SHADOWRECEIVERS& request)
{
    const std::uint64_t start = VGetMicroSecond();
    // Cleared even when the request is disabled, so that it gives back no stale mesh.
    request.aVertices.clear();
    request.aIndices.clear();
    if (!request.bEnabled)
        return 0.0f;

    const ShadowBox box(request);
    m_lastBox = box.obb;
    const int stamp = ++m_counters.iRequests;
    m_counters.iTrianglesTested = 0;

    const int reach = kRequestReach / m_iCellSize;
    const int column = grid_key::Floored(request.vPos.x, m_iCellSize);
    const int row = grid_key::Floored(request.vPos.z, m_iCellSize);
    for (int r = row - reach; r < row + reach; ++r) {
        for (int c = column - reach; c < column + reach; ++c) {
            const Cell* pCell = FindCell(c, r);
            if (!pCell || pCell->aTriangles.empty()
                || !V3DAABBOBBOverlap(pCell->box.Center, pCell->box.Extents, box.obb))
                continue;
            for (const int index : pCell->aTriangles) {
                Triangle& triangle = m_aPool[static_cast<std::size_t>(index)];
                // A triangle listed in several cells is handled once in a request. The stamp is
                // set before the tests below, so a rejected one is not tried again either.
                if (triangle.iStamp == stamp)
                    continue;
                triangle.iStamp = stamp;
                ++m_counters.iTrianglesTested;
                // With the light straight down, a floor whose normal points up gives a negative
                // product and stays; a surface that faces away from the light is passed over.
                if (V3DDotProduct(request.vDir, triangle.vNormal) > 0)
                    continue;
                const std::array<V3DVECTOR3, 3> corners = {box.ToBox(triangle.a), box.ToBox(triangle.b),
                                                           box.ToBox(triangle.c)};
                const V3DVECTOR3 normal = V3DMulVec3x3Transposed(triangle.vNormal, box.toWorld);
                // In the box's own space, the test and the clipping work with plain coordinate
                // limits around the origin. A triangle wholly beyond the far end is already
                // dropped here.
                if (!TriangleBoxOverlap(g_vOrigin, box.obb.Extents, corners[0], corners[1], corners[2], normal))
                    continue;

                // The far end is left open: a shadow runs on beyond it.
                Polygon polygon(corners.begin(), corners.end());
                // Five planes cut the triangle, so at most 8 corners remain.
                for (int axis = 0; axis < 3 && polygon.size() >= 3; ++axis) {
                    polygon = Clip(polygon, axis, -1.0f, box.obb.Extents[axis]);
                    if (axis < 2)
                        polygon = Clip(polygon, axis, 1.0f, box.obb.Extents[axis]);
                }
                if (polygon.size() < 3)
                    continue;
                // Stops before the polygon that would not fit, so the mesh holds only whole
                // polygons and no index passes 65535. After 65530 vertices, 6 more fit and 7 do
                // not.
                if (request.aVertices.size() + polygon.size() > kMostVertices) {
                    m_counters.fRequestTime = Milliseconds(start);
                    return m_counters.fRequestTime;
                }
                const auto first = static_cast<std::uint16_t>(request.aVertices.size());
                for (const V3DVECTOR3& point : polygon)
                    request.aVertices.push_back(box.ToWorld(point));
                // A fan about the first corner, which serves because the clipped polygon is
                // convex: 5 corners give 0 1 2, 0 2 3 and 0 3 4, each raised by first.
                for (std::size_t i = 0; i + 2 < polygon.size(); ++i) {
                    request.aIndices.push_back(first);
                    request.aIndices.push_back(static_cast<std::uint16_t>(first + i + 1));
                    request.aIndices.push_back(static_cast<std::uint16_t>(first + i + 2));
                }
            }
        }
    }
    m_counters.fRequestTime = Milliseconds(start);
    return m_counters.fRequestTime;
}
