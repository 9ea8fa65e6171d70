/*
 * Keeps an upright rectangle as the source of a shape and derives its turned corners from it.
 * Dragging a handle, setting the rectangle or the angle, and loading each change that source and
 * then call UpdateShape, which fills m_turnedCorners or empties it. GetBoundingRect reads those
 * corners, so a new path that changes m_rect or the angle must end the same way. Points go from
 * the rectangle to the board by minus the angle, and from the board back to the rectangle by plus
 * the angle.
 */
#include "TBFWEditorLib/graph/FWGlyphRectBase.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/graph/FWBoxHandle.h"
#include "foundation/math/VRounding.h"

#include <cstdint>

namespace {

constexpr int kMinSize = 6;
/// A turned rectangle's bounding box holds its handles and the frame drawn round it.
constexpr int kTurnedBoxMargin = 6;
constexpr int kBoxMargin = 3;

using enum FWBoxHandle::Column;

// Handles 1 to 8 run clockwise from the top-left corner. The flags tell which sides a handle
// moves, in the order left, top, right, bottom: handle 3, at the top right, moves top and right.
constexpr FWBoxHandle kHandles[FWGlyphRectBase::kHandleCount] = {
    {kLow, kLow, true, true, false, false},   {kMiddle, kLow, false, true, false, false},
    {kHigh, kLow, false, true, true, false},  {kHigh, kMiddle, false, false, true, false},
    {kHigh, kHigh, false, false, true, true}, {kMiddle, kHigh, false, false, false, true},
    {kLow, kHigh, true, false, false, true},  {kLow, kMiddle, true, false, false, false},
};

const FWBoxHandle& HandleOf(int handle)
{
    FW_ASSERT(handle >= 1 && handle <= FWGlyphRectBase::kHandleCount);
    return kHandles[handle - 1];
}

} // namespace

constinit const FWRuntimeClass FWGlyphRectBase::kRuntimeClass{"FWGlyphRectBase", nullptr,
                                                              &FWGlyphGraphBase::kRuntimeClass};

void FWGlyphRectBase::Serialize(FWArchive& ar)
{
    FWGlyphGraphBase::Serialize(ar);
    // Only loading writes this copy back. Each side takes 16 bits, so a coordinate outside -32768
    // to 32767 does not survive a round trip.
    VRect rect = m_rect;
    ar.ValueAs<std::int16_t>(rect.left);
    ar.ValueAs<std::int16_t>(rect.top);
    ar.ValueAs<std::int16_t>(rect.right);
    ar.ValueAs<std::int16_t>(rect.bottom);
    if (ar.IsLoading()) {
        m_rect = rect;
        UpdateShape();
    }
}

void FWGlyphRectBase::MoveHandle(int handle, int x, int y)
{
    if (IsRotated())
        MoveSidesAboutPivot(handle, x, y);
    else
        MoveSidesUnturned(handle, x, y);
    UpdateShape();
}

void FWGlyphRectBase::MoveSidesUnturned(int handle, int x, int y)
{
    const FWBoxHandle& sides = HandleOf(handle);
    const VRect least = GetMinRect();
    VRect& r = m_rect;
    sides.MoveSides(r, x, y);
    // A side dragged past the least size stops that far from the side across.
    if (sides.top && r.Height() < least.Height())
        r.top = r.bottom - least.Height();
    // With a least width of 6 and the right side at 50, a left side dragged to 48 is put back to
    // 44.
    if (sides.left && r.Width() < least.Width())
        r.left = r.right - least.Width();
    if (sides.right && r.Width() < least.Width())
        r.right = r.left + least.Width();
    if (sides.bottom && r.Height() < least.Height())
        r.bottom = r.top + least.Height();
}

void FWGlyphRectBase::MoveSidesAboutPivot(int handle, int x, int y)
{
    const FWBoxHandle& sides = HandleOf(handle);
    const VRect least = GetMinRect();
    const float halfWidth = least.Width() / 2;
    const float halfHeight = least.Height() / 2;
    const float cx = PivotX();
    const float cy = PivotY();
    // Turned back about the pivot, the point can be compared with the upright sides. The pivot is
    // taken before any side moves.
    const FWPoint p = RotatePoint(static_cast<float>(x), static_cast<float>(y), cx, cy, m_dAngle);
    VRect& r = m_rect;
    // Each side that moves takes the side across along the other way, so that the pivot stays.
    if (sides.left) {
        // Left 10 and right 30 have their pivot at 20. Dragged to 4, left takes right to 30 + 6 =
        // 36, and their sum stays 40. Dragged to 19 with a least width of 6, left is held at 20 -
        // 3 = 17 and right becomes 23. The side across must change first, while r.left still holds
        // the old value.
        const int left = cx - p.x < halfWidth ? TruncateToInt(cx - halfWidth) : p.x;
        r.right += r.left - left;
        r.left = left;
    }
    if (sides.top) {
        const int top = cy - p.y < halfHeight ? TruncateToInt(cy - halfHeight) : p.y;
        r.bottom += r.top - top;
        r.top = top;
    }
    if (sides.right) {
        const int right = p.x - cx < halfWidth ? TruncateToInt(cx + halfWidth) : p.x;
        r.left += r.right - right;
        r.right = right;
    }
    if (sides.bottom) {
        const int bottom = p.y - cy < halfHeight ? TruncateToInt(cy + halfHeight) : p.y;
        r.top += r.bottom - bottom;
        r.bottom = bottom;
    }
}

void FWGlyphRectBase::SetRect(int left, int top, int right, int bottom)
{
    const VRect least = GetMinRect();
    // The top-left corner holds and the far sides give way, also for a rectangle given inside out:
    // 10 to 12 becomes 10 to 16 when the least is 6.
    if (bottom - top < least.Height())
        bottom = top + least.Height();
    if (right - left < least.Width())
        right = left + least.Width();
    m_rect = {left, top, right, bottom};
    UpdateShape();
}

void FWGlyphRectBase::SetAngle(double angle)
{
    m_dAngle = angle;
    UpdateShape();
}

VRect FWGlyphRectBase::GetBoundingRect() const
{
    if (!m_turnedCorners) {
        return {m_rect.left - kBoxMargin, m_rect.top - kBoxMargin, m_rect.right + kBoxMargin,
                m_rect.bottom + kBoxMargin};
    }
    const VRect box = GetPointsBoundingRect(m_turnedCorners->data(), static_cast<int>(m_turnedCorners->size()));
    return {box.left - kTurnedBoxMargin, box.top - kTurnedBoxMargin, box.right + kTurnedBoxMargin,
            box.bottom + kTurnedBoxMargin};
}

FWPoint FWGlyphRectBase::GetHandlePoint(int handle) const
{
    const FWPoint point = HandleOf(handle).PointOn(m_rect);
    if (!IsRotated())
        return point;
    return RotatePoint(static_cast<float>(point.x), static_cast<float>(point.y), PivotX(), PivotY(), -m_dAngle);
}

VRect FWGlyphRectBase::GetMinRect() const
{
    const FWPoint centre = GetCenter();
    return {centre.x, centre.y, centre.x + kMinSize, centre.y + kMinSize};
}

void FWGlyphRectBase::UpdateShape()
{
    if (!IsRotated()) {
        m_turnedCorners.reset();
        return;
    }
    const float cx = PivotX();
    const float cy = PivotY();
    const FWPoint topLeft =
        RotatePoint(static_cast<float>(m_rect.left), static_cast<float>(m_rect.top), cx, cy, -m_dAngle);
    const FWPoint topRight =
        RotatePoint(static_cast<float>(m_rect.right), static_cast<float>(m_rect.top), cx, cy, -m_dAngle);
    // The other two lie across the pivot, so the turned rectangle stays one.
    const auto across = [&](FWPoint corner) {
        // Twice the pivot is left + right, a whole number: sides 10 and 31 put the pivot at 20.5,
        // and a corner at 8 faces one at 41 - 8 = 33.
        return FWPoint{TruncateToInt(2.0f * cx - corner.x), TruncateToInt(2.0f * cy - corner.y)};
    };
    m_turnedCorners = std::array<FWPoint, 4>{topLeft, topRight, across(topLeft), across(topRight)};
}
