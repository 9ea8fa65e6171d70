#include "TBFWEditorLib/graph/FWTurnedPoints.h"

#include "TBFWEditorLib/geometry/FWAlgorithm.h"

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
    if (points.IsEmpty())
        return {};
    const VRect box = GetPointsBoundingRect(points);
    return {box.left - m_iBoxMargin, box.top - m_iBoxMargin, box.right + m_iBoxMargin, box.bottom + m_iBoxMargin};
}
