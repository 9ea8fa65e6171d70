/*
 * Finds a handle's point on a box and moves the sides that the handle drags.
 */
#include "TBFWEditorLib/graph/FWBoxHandle.h"

namespace {

int Pick(FWBoxHandle::Column column, int low, int high)
{
    return column == FWBoxHandle::kLow ? low : column == FWBoxHandle::kHigh ? high : (low + high) / 2;
}

} // namespace

FWPoint FWBoxHandle::PointOn(const VRect& box) const
{
    return {Pick(x, box.left, box.right), Pick(y, box.top, box.bottom)};
}

void FWBoxHandle::MoveSides(VRect& box, int toX, int toY) const
{
    // Sides are set independently and not put in order, so a side dragged past its opposite leaves
    // the box with left beyond right, or top beyond bottom.
    if (left)
        box.left = toX;
    if (top)
        box.top = toY;
    if (right)
        box.right = toX;
    if (bottom)
        box.bottom = toY;
}
