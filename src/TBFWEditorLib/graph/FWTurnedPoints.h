#pragma once

#include "TBFWEditorLib/geometry/FWPoint.h"
#include "foundation/containers/VArray.h"
#include "foundation/math/VRect.h"

/// The handle points of a curve or a polygon, as drawn and, while the glyph is rotated, turned about its centre,
/// with the box of each set. A box is grown by the margin on every side, and all zero for no points.
class FWTurnedPoints {
public:
    explicit FWTurnedPoints(int boxMargin) : m_iBoxMargin(boxMargin) {}

    VArray<FWPoint>& Points() { return m_aPoints; }
    const VArray<FWPoint>& Points() const { return m_aPoints; }
    VArray<FWPoint>& Turned() { return m_aTurned; }
    const VArray<FWPoint>& Turned() const { return m_aTurned; }
    /// The turned points while rotated, else those drawn.
    VArray<FWPoint>& Current(bool rotated) { return rotated ? m_aTurned : m_aPoints; }
    const VArray<FWPoint>& Current(bool rotated) const { return rotated ? m_aTurned : m_aPoints; }

    const VRect& GetBox() const { return m_box; }
    const VRect& GetTurnedBox() const { return m_turnedBox; }

    /// Turns the points by minus the angle about the centre. False when there was no room.
    bool Turn(double angle, float centreX, float centreY);

    /// The turned points become those drawn.
    void Fold() { m_aPoints = m_aTurned; }

    /// The turned box only while rotated.
    void RecomputeBoxes(bool rotated);

private:
    VRect BoxOf(const VArray<FWPoint>& points) const;

    int m_iBoxMargin;
    VArray<FWPoint> m_aPoints;
    VArray<FWPoint> m_aTurned;
    VRect m_box;
    VRect m_turnedBox;
};
