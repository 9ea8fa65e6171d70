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
    /// The turned box while rotated, else the box.
    const VRect& GetCurrentBox(bool rotated) const { return rotated ? m_turnedBox : m_box; }

    /// The turned box only while rotated.
    void RecomputeBoxes(bool rotated);

    /// The box, then, for any angle but 0, the points turned by minus the angle about its centre and their box.
    void Refresh(double angle);

    /// The turned points become those drawn, and the box theirs.
    void Fold();

    /// Every point keeps the ratio of its distances to the edges of the box, which becomes at least 6 × 6. The
    /// caller refreshes.
    void FitInto(int left, int top, int right, int bottom);

    /// The caller refreshes.
    void MoveBy(int dx, int dy);

private:
    /// Turns the points by minus the angle about the centre. False when there was no room.
    bool Turn(double angle, float centreX, float centreY);
    VRect BoxOf(const VArray<FWPoint>& points) const;

    int m_iBoxMargin;
    VArray<FWPoint> m_aPoints;
    VArray<FWPoint> m_aTurned;
    VRect m_box;
    VRect m_turnedBox;
};
