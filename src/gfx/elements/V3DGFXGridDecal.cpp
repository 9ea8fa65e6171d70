/*
 * Draws a rectangular lattice of control points, each with its own position and colour, as one
 * textured quad per cell. ForEachCorner walks the cells in buffer order for the Fill methods,
 * which supply only what to write for each corner. It also clears the bounds first, so that those
 * callbacks can grow them again. The points lie row by row in one array, whose length must match
 * the column and row counts or be zero; Rebuild restores this when a property changes a count.
 */
#include "gfx/elements/V3DGFXGridDecal.h"

#include "engine/camera/V3DViewport.h"
#include "foundation/record/Record.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/elements/GfxScreenWarp.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kFirstVersionWithZOffset = 60;
constexpr std::int64_t kMaxPoints = 65536;
constexpr int kCornersPerCell = 4;

/// Each channel's product over 256, so white dims a colour by one step.
V3DCOLOR Modulate(V3DCOLOR a, V3DCOLOR b)
{
    const auto product = [&](auto channel) { return channel(a) * channel(b) >> 8; };
    return V3DPackARGB(product(V3DColorAlpha), product(V3DColorRed), product(V3DColorGreen), product(V3DColorBlue));
}

/// From 0 at the first of `count` points to 1 at the last.
float ShareOf(int index, int count)
{
    // A lone point gives 0 / 1 = 0 instead of a division by zero.
    return static_cast<float>(index) / static_cast<float>(std::max(count - 1, 1));
}

} // namespace

void GFX_GRID_POINT::Fields(Record& record)
{
    record.Line("%f %f %f", vPos.x, vPos.y, vPos.z);
    record.Line("dwColor: %x", color);
}

V3DGFXGridDecal::V3DGFXGridDecal(V3DGFXEx* pOwner, GfxElementType type) : GfxElementOf(pOwner, type)
{
    m_settings.bWarpOnScreen = type == GfxElementType::GridDecal2D;
    Rebuild();
}

std::span<const V3DGFXGridDecal::Row> V3DGFXGridDecal::Rows()
{
    static constexpr Row kTable[] = {
        {"wNumber", kColumns, "宽控制点数目", &Grid::iColumns},
        {"hNumber", kRows, "高控制点数目", &Grid::iRows},
        {&V3DGFXGridDecal::PointFields},
        {"fGridSize", kGridSize, "网格间隔大小", &Grid::fSize},
        {"fZOffset", kZOffset, "距视点偏移", &Grid::fZOffset, GfxSince(kFirstVersionWithZOffset)},
    };
    return kTable;
}

void V3DGFXGridDecal::PointFields(Record& record)
{
    // Checked before the product is formed, since two negative counts would multiply to a positive
    // one. The product itself is taken in 64 bits and cannot wrap.
    record.Check(m_grid.iColumns >= 0 && m_grid.iRows >= 0);
    record.Items(m_grid.aPoints, std::int64_t{m_grid.iColumns} * m_grid.iRows);
}

void V3DGFXGridDecal::Properties(GfxPropertyAccess& access)
{
    const int columns = m_grid.iColumns;
    const int rows = m_grid.iRows;
    const float size = m_grid.fSize;
    GfxElementOf::Properties(access);
    // A new count discards all edits to the points, while a new size only stretches them.
    if (m_grid.iColumns != columns || m_grid.iRows != rows)
        Rebuild();
    if (access.WasSet() && access.GetId() == kGridSize)
        Rescale(size);
}

void V3DGFXGridDecal::Rebuild()
{
    // Negative counts become zero. A grid of 256 by 256 just fits the limit; 300 by 300 is 90000
    // and leaves no points, though the counts stay as set.
    const std::int64_t count = std::int64_t{std::max(m_grid.iColumns, 0)} * std::max(m_grid.iRows, 0);
    m_grid.aPoints.assign(count <= kMaxPoints ? static_cast<std::size_t>(count) : 0, {});
    LayOut();
}

void V3DGFXGridDecal::LayOut()
{
    // Five points at a size of 1 span 2 units, from -1 to 1. The lower limit of 1 keeps short rows
    // from shrinking: two points span a whole size, from -0.5 to 0.5.
    const auto extent = [&](int count) { return m_grid.fSize * std::max((static_cast<float>(count) - 1) / 2, 1.0f); };
    for (int i = 0; i < std::ssize(m_grid.aPoints); ++i) {
        m_grid.aPoints[i].vPos = {(ShareOf(i % m_grid.iColumns, m_grid.iColumns) - 0.5f) * extent(m_grid.iColumns),
                                  (0.5f - ShareOf(i / m_grid.iColumns, m_grid.iRows)) * extent(m_grid.iRows), 0.0f};
    }
}

void V3DGFXGridDecal::Rescale(float fOldSize)
{
    // No ratio can be formed from an old size of zero, and scaling to zero has drawn the points
    // together, so the grid is laid out anew.
    if (fOldSize == 0.0f)
        return LayOut();
    for (GFX_GRID_POINT& point : m_grid.aPoints)
        point.vPos *= m_grid.fSize / fOldSize;
}

bool V3DGFXGridDecal::Start()
{
    const bool onScreen = GetType() == GfxElementType::GridDecal2D;
    if (!m_bStarted)
        RegisterSlot(onScreen ? kGfxScreenFormat : GfxVertex::kFormat, GfxPrimitive::Quads);
    return V3DGFXElement::Start();
}

bool V3DGFXGridDecal::Render(V3DViewport*)
{
    if (IsShowing() && m_settings.bWarp)
        QueueForWarp();
    else if (IsShowing())
        QueueInSlot();
    return true;
}

int V3DGFXGridDecal::GetVertexCount() const
{
    // A grid of 3 by 3 points has 4 cells and 16 corners; a single row or column has none. The
    // test for points comes first because the counts can be set without any points behind them.
    return m_grid.aPoints.empty() ? 0 : kCornersPerCell * (m_grid.iColumns - 1) * (m_grid.iRows - 1);
}

template <class Visitor>
int V3DGFXGridDecal::ForEachCorner(Visitor visit)
{
    // Here an exchange swaps the two ranges, not the two coordinates: u still runs along the rows.
    const GfxTexCoord first = m_texAnimation.Map(0.0f, 0.0f);
    const GfxTexCoord last = m_texAnimation.Map(1.0f, 1.0f);

    m_aabb.Clear();
    const int count = GetVertexCount();
    for (int i = 0; i < count; ++i) {
        // Corners go top left, top right, bottom left, bottom right. With 3 columns, corner 6 is
        // in cell 1: column 1 + 0, row 0 + 1, so point 1 * 3 + 1 = 4. The divisor is not zero
        // here, since a grid of one column has no corners to visit.
        const int cell = i / kCornersPerCell;
        const int column = cell % (m_grid.iColumns - 1) + i % 2;
        const int row = cell / (m_grid.iColumns - 1) + i % kCornersPerCell / 2;
        visit(i, m_grid.aPoints[row * m_grid.iColumns + column],
              GfxTexCoord{std::lerp(first.u, last.u, ShareOf(column, m_grid.iColumns)),
                          std::lerp(first.v, last.v, ShareOf(row, m_grid.iRows))});
    }
    return count;
}

std::optional<GfxScreenAnchor> V3DGFXGridDecal::Anchor(const GFX_KEY_POINT& key, const V3DViewport& viewport) const
{
    // Its points have y up, so it turns the other way than a patch.
    return GfxScreenAnchor::Project(viewport, key.vPos * GetParentMatrix(), m_pOwner->GetCurScale(), -key.fRad2D,
                                    m_settings.bZEnable ? std::nullopt : std::optional(m_grid.fZOffset));
}

V3DVECTOR3 V3DGFXGridDecal::PlaceOnScreen(const GFX_GRID_POINT& point, const GfxScreenAnchor& anchor,
                                          const V3DViewport& viewport)
{
    // The points have y up and the anchor takes y down, hence the sign.
    const V3DVECTOR3 pixel = anchor.ToScreen(point.vPos.x, -point.vPos.y);
    V3DVECTOR3 inWorld;
    viewport.InvTransform(pixel, inWorld);
    m_aabb.AddVertex(inWorld);
    return pixel;
}

int V3DGFXGridDecal::FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport)
{
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    const std::optional<V3DCOLOR> color = key ? FadedByEffect(key->color) : std::nullopt;
    if (!color)
        return 0;

    if (GetType() == GfxElementType::GridDecal3D) {
        const V3DMATRIX4 world = GetWorldMatrix(*key);
        // The points stay in the grid's own space; the vertices name this matrix by its index.
        LoadPaletteMatrix(iPaletteIndex, world);
        return ForEachCorner([&](int i, const GFX_GRID_POINT& point, const GfxTexCoord& uv) {
            static_cast<GfxVertex*>(pVertices)[i] = {
                point.vPos, static_cast<std::uint32_t>(iPaletteIndex), Modulate(point.color, *color), kColorBlack, uv.u,
                uv.v};
            m_aabb.AddVertex(point.vPos * world);
        });
    }

    const std::optional<GfxScreenAnchor> anchor = Anchor(*key, *pViewport);
    if (!anchor)
        return 0;
    return ForEachCorner([&](int i, const GFX_GRID_POINT& point, const GfxTexCoord& uv) {
        static_cast<V3DTLVERTEX*>(pVertices)[i] = {
            PlaceOnScreen(point, *anchor, *pViewport), 1.0f, Modulate(point.color, *color), kColorBlack, uv.u, uv.v};
    });
}

int V3DGFXGridDecal::FillWarpBuffer(V3DViewport*, std::span<GfxWarpVertex> vertices)
{
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    // The visitor writes by index without checking, so the room must be known before the walk.
    if (!key || GetVertexCount() > std::ssize(vertices))
        return 0;

    const V3DMATRIX4 world = GetWorldMatrix(*key);
    const float strength = kGfxStrongestWarp * GetOpacity(*key);
    return ForEachCorner([&](int i, const GFX_GRID_POINT& point, const GfxTexCoord& uv) {
        vertices[i] = {point.vPos * world, uv.u, uv.v, 0.0f, 0.0f, strength, strength};
        m_aabb.AddVertex(vertices[i].pos);
    });
}

int V3DGFXGridDecal::FillWarpBuffer2D(V3DViewport* pViewport, std::span<GfxWarpVertex2D> vertices, float fInvWidth,
                                      float fInvHeight)
{
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    const std::optional<GfxScreenAnchor> anchor = key ? Anchor(*key, *pViewport) : std::nullopt;
    if (!anchor || GetVertexCount() > std::ssize(vertices))
        return 0;

    // Estimated from the counts and the size, not from the points, so moving single points does
    // not alter the strength.
    const auto reach = [&](int count) {
        return anchor->GetPixelsPerUnit() * (static_cast<float>(count) - 1) * m_grid.fSize;
    };
    const std::optional<GfxScreenWarp> warp =
        GfxScreenWarp::Measure(reach(m_grid.iColumns), reach(m_grid.iRows), fInvWidth, fInvHeight, GetOpacity(*key));
    if (!warp)
        return 0;
    return ForEachCorner([&](int i, const GFX_GRID_POINT& point, const GfxTexCoord& uv) {
        vertices[i] = warp->MakeVertex(PlaceOnScreen(point, *anchor, *pViewport), uv);
    });
}
