#pragma once

#include "TBFWEditorLib/geometry/FWPoint.h"
#include "foundation/math/VRect.h"

/// One of the eight handles on the corners and the sides of a box: where it stands, and which sides it drags.
struct FWBoxHandle {
    enum Column { kLow, kMiddle, kHigh };

    Column x;
    Column y;
    bool left;
    bool top;
    bool right;
    bool bottom;

    /// Its point on the box; a middle is halved as whole pixels.
    FWPoint PointOn(const VRect& box) const;

    /// The sides that it drags go to the point.
    void MoveSides(VRect& box, int toX, int toY) const;
};
