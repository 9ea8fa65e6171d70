#pragma once

#include "TBFWEditorLib/geometry/FWPoint.h"
#include "foundation/math/VRect.h"

#include <span>

// Which board pixels a shape covers, for hit tests. A pixel belongs to a shape when its centre lies inside it, so a
// rectangle (l, t, r, b) covers l <= x < r and t <= y < b, as it does everywhere on the board.

enum class FWFillRule {
    Alternate, ///< inside where a ray from the point crosses the outline an odd number of times
    Winding,   ///< inside wherever the outline winds round the point
};

bool FWPolygonContains(std::span<const FWPoint> polygon, FWFillRule rule, int x, int y);

/// The ellipse inscribed in the rectangle.
bool FWEllipseContains(const VRect& rect, int x, int y);

/// True when the point, or one `reach` pixels to its left, right, top or bottom, lies inside, so that a thin shape
/// can still be hit.
bool FWPolygonNear(std::span<const FWPoint> polygon, FWFillRule rule, FWPoint point, int reach);
