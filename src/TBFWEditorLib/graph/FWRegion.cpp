/*
 * Decides whether a pixel lies in a polygon or an ellipse by testing its centre. Polygons are
 * tested by a ray running right from that centre, with Crossing judging one edge at a time.
 */
#include "TBFWEditorLib/graph/FWRegion.h"

namespace {

constexpr double kPixelCentre = 0.5;

/// +1 where the edge runs downward past the row, -1 upward, 0 when it does not reach it. An edge holds its upper
/// end and not its lower one, so a vertex on the row is counted once.
int Crossing(const FWPoint& from, const FWPoint& to, double px, double py)
{
    const bool fromAbove = from.y <= py;
    const bool toAbove = to.y <= py;
    // This also drops level edges, so the division below never has a zero divisor.
    if (fromAbove == toAbove)
        return 0;
    const double t = (py - from.y) / (static_cast<double>(to.y) - from.y);
    const double crossX = from.x + t * (static_cast<double>(to.x) - from.x);
    // The edge from (10, 0) to (20, 10) meets row 4.5 at x = 14.5: a centre at 12.5 counts it as
    // +1, one at 14.5 does not.
    if (px >= crossX)
        return 0;
    return fromAbove ? 1 : -1;
}

} // namespace

bool FWPolygonContains(std::span<const FWPoint> polygon, FWFillRule rule, int x, int y)
{
    if (polygon.size() < 3)
        return false;
    const double px = x + kPixelCentre;
    const double py = y + kPixelCentre;
    int winding = 0;
    int crossings = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // The index wraps round, so the last point joins the first and callers need not repeat it.
        const int crossing = Crossing(polygon[i], polygon[(i + 1) % polygon.size()], px, py);
        winding += crossing;
        crossings += crossing != 0 ? 1 : 0;
    }
    return rule == FWFillRule::Winding ? winding != 0 : crossings % 2 == 1;
}

bool FWEllipseContains(const VRect& rect, int x, int y)
{
    const double radiusX = rect.Width() / 2.0;
    const double radiusY = rect.Height() / 2.0;
    if (radiusX <= 0 || radiusY <= 0)
        return false;
    // In a 10 × 10 rectangle at the origin, pixel (0, 5) gives 0.81 + 0.01 and is inside; (0, 0)
    // gives 0.81 + 0.81 and is not.
    const double dx = (x + kPixelCentre - (rect.left + radiusX)) / radiusX;
    const double dy = (y + kPixelCentre - (rect.top + radiusY)) / radiusY;
    return dx * dx + dy * dy <= 1.0;
}

bool FWPolygonNear(std::span<const FWPoint> polygon, FWFillRule rule, FWPoint point, int reach)
{
    const FWPoint probes[] = {point,
                              {point.x - reach, point.y},
                              {point.x + reach, point.y},
                              {point.x, point.y - reach},
                              {point.x, point.y + reach}};
    for (const FWPoint& probe : probes) {
        if (FWPolygonContains(polygon, rule, probe.x, probe.y))
            return true;
    }
    return false;
}
