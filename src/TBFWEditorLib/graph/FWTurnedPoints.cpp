/*
 * Holds a point list, a copy turned about the middle of its box, and the box of each. FitInto and
 * MoveBy change only the upright points, so Refresh must follow before the boxes or the turned
 * copy are read. The angle is the caller's to keep and pass in.
 */
#include "TBFWEditorLib/graph/FWTurnedPoints.h"

#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/graph/FWBezierMath.h"

namespace {

constexpr int kMinSize = 6;

} // namespace

bool FWTurnedPoints::Turn(double angle, float centreX, float centreY)
{
    return RotatePointArray(m_aPoints, m_aTurned, centreX, centreY, -angle);
}

void FWTurnedPoints::RecomputeBoxes(bool rotated)
{
    m_box = BoxOf(m_aPoints);
    if (rotated)
        m_turnedBox = BoxOf(m_aTurned);
}

VRect FWTurnedPoints::BoxOf(const VArray<FWPoint>& points) const
{
    // No points give a zero box without the margin; a single point at (10, 10) with margin 3 gives
    // 7 to 13 both ways.
    if (points.IsEmpty())
        return {};
    const VRect box = GetPointsBoundingRect(points);
    return {box.left - m_iBoxMargin, box.top - m_iBoxMargin, box.right + m_iBoxMargin, box.bottom + m_iBoxMargin};
}

void FWTurnedPoints::Refresh(double angle)
{
    RecomputeBoxes(false);
    if (angle == 0.0)
        return;
    // The glyph's centre: the middle of its box, halved as whole pixels.
    const int centreX = (m_box.left + m_box.right) / 2;
    const int centreY = (m_box.top + m_box.bottom) / 2;
    Turn(angle, static_cast<float>(centreX), static_cast<float>(centreY));
    RecomputeBoxes(true);
}

void FWTurnedPoints::Fold()
{
    // The turn is now part of the points, so a Refresh with the old angle would turn them a second
    // time.
    m_aPoints = m_aTurned;
    RecomputeBoxes(false);
}

void FWTurnedPoints::FitInto(int left, int top, int right, int bottom)
{
    if (right - left < kMinSize)
        right = left + kMinSize;
    if (bottom - top < kMinSize)
        bottom = top + kMinSize;
    // The mapping starts from the stored box, margin included, so that box must be up to date on
    // entry.
    const VRect from = m_box;
    for (FWPoint& point : m_aPoints) {
        point.x = FWMapCoordinate(point.x, from.left, from.right, left, right);
        point.y = FWMapCoordinate(point.y, from.top, from.bottom, top, bottom);
    }
}

void FWTurnedPoints::MoveBy(int dx, int dy)
{
    for (FWPoint& point : m_aPoints)
        point = {point.x + dx, point.y + dy};
}
