/*
 * Queues the board's lines, frames and marks as flat shapes in a collector, in window pixels. A
 * flush is made only when the caller asks for it, so several shapes can share one. Lines are built
 * here from two triangles, while rectangles go to the collector as they are.
 */
#include "TBFWEditorLib/view/FWDraw.h"

#include "TBFWEditorLib/geometry/FWPoint.h"
#include "TBFWEditorLib/view/FWView.h"
#include "engine/collectors/V3DFlatCollector.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kEdge = 1;
constexpr int kMarkReach = 2;

V3DVECTOR3 Pixel(int x, int y)
{
    return {static_cast<float>(x), static_cast<float>(y), 0.0f};
}

/// The corners in `indices` from 1 on, turned when the triangle winds the other way round its first corner.
void WindLikeTheFirst(const std::array<V3DVECTOR3, 4>& corners, std::uint16_t* indices)
{
    const V3DVECTOR3& a = corners[indices[0]];
    const V3DVECTOR3& b = corners[indices[1]];
    const V3DVECTOR3& c = corners[indices[2]];
    // With y down, a positive cross product is clockwise on the screen; swapping the last two
    // corners turns a triangle to that side and keeps its first corner.
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (cross < 0.0f)
        std::swap(indices[1], indices[2]);
}

} // namespace

void FWDrawRect(V3DFlatCollector& drawer, int left, int top, int right, int bottom, V3DCOLOR color, bool filled,
                V3DCOLOR inner, bool flush)
{
    if (filled) {
        drawer.AddRect_2D(left, top, right, bottom, color);
        // Laid over the first rectangle, not cut out of it, so `color` also lies beneath `inner`.
        drawer.AddRect_2D(left + kEdge, top + kEdge, right - kEdge, bottom - kEdge, inner);
    } else {
        drawer.AddRect_2D(left, top, left + kEdge, bottom, color);
        drawer.AddRect_2D(left, top, right, top + kEdge, color);
        drawer.AddRect_2D(right - kEdge, top, right, bottom, color);
        drawer.AddRect_2D(left, bottom - kEdge, right, bottom, color);
    }
    if (flush)
        drawer.Flush_2D();
}

void FWDrawLine(V3DFlatCollector& drawer, int x0, int y0, int x1, int y1, V3DCOLOR color, bool flush)
{
    // Thickened across the direction in which the line runs less.
    const bool flat = std::abs(y1 - y0) < std::abs(x1 - x0);
    // At the far end the offset is taken off, not added; otherwise the long sides would cross.
    // From (0, 0) to (10, 2) the corners are (0, 0), (0, 1), (10, 2) and (10, 1).
    const std::array<V3DVECTOR3, 4> corners = {Pixel(x0, y0), flat ? Pixel(x0, y0 + kEdge) : Pixel(x0 + kEdge, y0),
                                               Pixel(x1, y1), flat ? Pixel(x1, y1 - kEdge) : Pixel(x1 - kEdge, y1)};
    std::array<std::uint16_t, 6> indices = {0, 1, 2, 0, 2, 3};
    // In that example both triangles have a cross product of -10 and are turned, giving 0, 2, 1
    // and 0, 3, 2.
    WindLikeTheFirst(corners, &indices[0]);
    WindLikeTheFirst(corners, &indices[3]);
    drawer.AddRenderData_2D(corners, indices, color);
    if (flush)
        drawer.Flush_2D();
}

void FWDrawCornerMark(FWView& view, const FWPoint& corner)
{
    const FWPoint at = view.BoardToWindow(corner);
    FWDrawRect(view.GetDrawer(), at.x - kMarkReach, at.y - kMarkReach, at.x + kMarkReach, at.y + kMarkReach,
               kColorBlack, true, kColorBlack, false);
}
