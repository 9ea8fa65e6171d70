/*
 * Keeps a polygon's vertices both unturned and turned, in step with its angle. Changes to the
 * whole shape, such as SetRect, SetAngle and MoveBy, end in Refresh, which turns the points anew.
 * Changes to a single vertex are made in the set as drawn; if that is the turned one, FoldRotation
 * then makes it the new unturned set with angle 0.
 */
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/graph/FWPointOutline.h"
#include "TBFWEditorLib/graph/FWRegion.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <cstdint>
#include <utility>

namespace {

constexpr int kBesideOffset = 2 * FWGlyph::kHandleReach;
constexpr int kLeastOutlineVertices = 3;

} // namespace

constinit const FWRuntimeClass FWGlyphPolygon::kRuntimeClass{"FWGlyphPolygon", &FWNewObject<FWGlyphPolygon>,
                                                             &FWGlyphGraphBase::kRuntimeClass};

FWGlyphPolygon::FWGlyphPolygon() : m_points(0) {}

void FWGlyphPolygon::Serialize(FWArchive& ar)
{
    FWGlyphGraphBase::Serialize(ar);
    if (ar.IsStoring()) {
        // The count and both coordinates are stored in 16 bits each, and loading must read the
        // same widths in the same order.
        std::int16_t count = static_cast<std::int16_t>(m_points.Points().GetSize());
        ar.Value(count);
        for (FWPoint point : m_points.Points()) {
            ar.ValueAs<std::int16_t>(point.x);
            ar.ValueAs<std::int16_t>(point.y);
        }
        return;
    }

    std::int16_t count = 0;
    ar.Value(count);
    // Read into a local array, so a failure partway leaves the old vertices in place.
    VArray<FWPoint> points;
    if (count < 0 || !points.SetSize(count))
        throw FWExceptionArchive{0, FWArchiveCause::ReadFailed};
    for (FWPoint& point : points) {
        ar.ValueAs<std::int16_t>(point.x);
        ar.ValueAs<std::int16_t>(point.y);
    }
    m_points.Points() = std::move(points);
    Refresh();
}

void FWGlyphPolygon::InsertHandle(int index, const VList2<FWPoint>& points)
{
    FW_ASSERT(points.GetCount() == 1);
    // Handles count from 1: inserting at handle 3 fills array index 2, and the former vertex 3
    // becomes 4.
    m_points.Current(IsRotated()).InsertAt(index - 1, points.GetHead());
    // The insertion touched the turned set alone, so the fold must follow at once or the two sets
    // would differ in length.
    if (IsRotated())
        FoldRotation();
    else
        m_points.RecomputeBoxes(false);
}

void FWGlyphPolygon::RemoveHandle(int index, VList2<FWPoint>& removed)
{
    VArray<FWPoint>& current = m_points.Current(IsRotated());
    removed.RemoveAll();
    // The point is handed back in drawn coordinates, so InsertHandle with the same index puts it
    // back where it was seen, though a folded angle stays 0.
    removed.AddTail(current[index - 1]);
    current.RemoveAt(index - 1);
    if (IsRotated())
        FoldRotation();
    else
        m_points.RecomputeBoxes(false);
}

void FWGlyphPolygon::AddHandleBeside(int index)
{
    const FWPoint point = GetHandlePoint(index);
    VList2<FWPoint> copy;
    copy.AddTail({point.x + kBesideOffset, point.y});
    InsertHandle(index, copy);
}

std::unique_ptr<CharOutline> FWGlyphPolygon::CreateOutline() const
{
    const VArray<FWPoint>& points = m_points.Current(IsRotated());
    // Too few vertices give an empty outline rather than null, so PrepareFirework goes on and
    // leaves the verdict to BuildMesh.
    if (points.GetSize() < kLeastOutlineVertices)
        return std::make_unique<CharOutline>();
    return FWOutlineThrough(points);
}

void FWGlyphPolygon::MoveHandle(int handle, int x, int y)
{
    if (IsRotated()) {
        m_points.Turned()[handle - 1] = {x, y};
        FoldRotation();
    } else {
        m_points.Points()[handle - 1] = {x, y};
        m_points.RecomputeBoxes(false);
    }
}

void FWGlyphPolygon::SetRect(int left, int top, int right, int bottom)
{
    m_points.FitInto(left, top, right, bottom);
    Refresh();
}

void FWGlyphPolygon::SetAngle(double angle)
{
    m_dAngle = angle;
    Refresh();
}

VRect FWGlyphPolygon::GetBoundingRect() const
{
    return m_points.GetCurrentBox(IsRotated());
}

void FWGlyphPolygon::MoveCenterTo(int x, int y)
{
    const FWPoint centre = GetCenter();
    MoveBy(x - centre.x, y - centre.y);
}

void FWGlyphPolygon::MoveBy(int dx, int dy)
{
    m_points.MoveBy(dx, dy);
    Refresh();
}

FWPoint FWGlyphPolygon::GetHandlePoint(int handle) const
{
    return m_points.Current(IsRotated())[handle - 1];
}

bool FWGlyphPolygon::HitTest(const FWPoint& point) const
{
    return FWPolygonNear(m_points.Current(IsRotated()), FWFillRule::Alternate, point, kHandleReach);
}

const char* FWGlyphPolygon::GetMenuName() const
{
    return "FWDialogPolygonMenu";
}

void FWGlyphPolygon::SetPoints(const VArray<FWPoint>& points)
{
    // These replace the unturned set and the angle is kept, so a turned polygon shows them turned.
    m_points.Points() = points;
    Refresh();
}

void FWGlyphPolygon::FoldRotation()
{
    m_points.Fold();
    // If the angle stayed, the next Refresh would turn the already turned points once more.
    m_dAngle = 0.0;
}

void FWGlyphPolygon::Refresh()
{
    m_points.Refresh(m_dAngle);
}
