/*
 * Edits, stores and outlines a closed curve whose anchors own three successive points each:
 * incoming control, anchor, outgoing control. Handles count from 1, so the first anchor is handle
 * 2, and `m_aryMode` holds a mode per anchor that decides how controls follow a move. The points
 * exist unturned and turned by the angle; editing first folds the turn into the points and then
 * works on one set of coordinates. Dragging a control expects `BeginHandleDrag` before
 * `MoveHandle`, and changed points must be followed by a refresh or new boxes.
 */
#include "TBFWEditorLib/graph/FWGlyphBezier.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/graph/FWBezierMath.h"
#include "TBFWEditorLib/graph/FWPointOutline.h"
#include "TBFWEditorLib/graph/FWRegion.h"
#include "TBFWEditorLib/mesh/CharOutline.h"
#include "TBFWEditorLib/view/FWDraw.h"
#include "TBFWEditorLib/view/FWView.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

/// Twice a handle's reach, and one more, so that the box holds every handle.
constexpr int kBoxMargin = 2 * FWGlyph::kHandleReach + 1;
constexpr int kBesideOffset = 6;
/// The least anchors that a curve keeps when one is taken out.
constexpr int kLeastHandlesToRemove = 4 * FWGlyphBezier::kHandlesPerAnchor;
/// With fewer, the neighbours are the anchor itself or each other, and controls would collapse.
constexpr int kLeastHandlesForSharp = 2 * FWGlyphBezier::kHandlesPerAnchor;
constexpr int kLeastHandlesForSmooth = 3 * FWGlyphBezier::kHandlesPerAnchor;
/// One anchor alone makes no curve.
constexpr int kLeastHandlesForOutline = 2 * FWGlyphBezier::kHandlesPerAnchor;
constexpr float kOutlineCosLimit = 0.99f;

/// Writes the angle as 0 and puts the glyph's own back afterwards, however the writing ends.
class StoredUnturned {
public:
    // The members are initialised in the order of their declaration; `std::exchange` reads the old
    // angle and writes 0 in one step.
    explicit StoredUnturned(double& angle) : m_angle(angle), m_kept(std::exchange(angle, 0.0)) {}
    StoredUnturned(const StoredUnturned&) = delete;
    StoredUnturned& operator=(const StoredUnturned&) = delete;
    ~StoredUnturned() { m_angle = m_kept; }

private:
    double& m_angle;
    double m_kept;
};

[[noreturn]] void RefuseRecord()
{
    throw FWExceptionArchive{0, FWArchiveCause::ReadFailed};
}

int ModeFromFile(std::int16_t stored)
{
    // A number outside the known modes becomes smooth instead of failing the load, so later
    // switches and lookups meet only known modes from a file.
    if (stored < FWGlyphBezier::kSharp || stored > FWGlyphBezier::kBezierCorner)
        return FWGlyphBezier::kSmooth;
    return stored;
}

} // namespace

constinit const FWRuntimeClass FWGlyphBezier::kRuntimeClass{"FWGlyphBezier", &FWNewObject<FWGlyphBezier>,
                                                            &FWGlyphGraphBase::kRuntimeClass};

FWGlyphBezier::FWGlyphBezier() : m_points(kBoxMargin) {}

// After the base part come the point count, the points as 16-bit pairs, the mode count and the
// modes. A turned glyph is written with its turned points and the angle 0, so loading needs no
// further turn to show the same shape.
void FWGlyphBezier::Serialize(FWArchive& ar)
{
    if (ar.IsStoring()) {
        // Asked before the guard below sets the angle to 0; afterwards the glyph would pass for
        // unturned and the wrong points would be written.
        const bool rotated = IsRotated();
        {
            const StoredUnturned unturned(m_dAngle);
            FWGlyphGraphBase::Serialize(ar);
        }
        const VArray<FWPoint>& points = m_points.Current(rotated);
        std::int16_t count = static_cast<std::int16_t>(points.GetSize());
        ar.Value(count);
        for (FWPoint point : points) {
            ar.ValueAs<std::int16_t>(point.x);
            ar.ValueAs<std::int16_t>(point.y);
        }
        std::int16_t modeCount = static_cast<std::int16_t>(m_aryMode.GetSize());
        ar.Value(modeCount);
        for (int mode : m_aryMode)
            ar.ValueAs<std::int16_t>(mode);
        return;
    }

    FWGlyphGraphBase::Serialize(ar);
    std::int16_t count = 0;
    ar.Value(count);
    // The count covers points, not anchors: 6 stands for two anchors, while 7 would leave one
    // incomplete and is refused.
    if (count < 0 || count % kHandlesPerAnchor != 0)
        RefuseRecord();
    VArray<FWPoint> points;
    if (!points.SetSize(count))
        RefuseRecord();
    for (FWPoint& point : points) {
        ar.ValueAs<std::int16_t>(point.x);
        ar.ValueAs<std::int16_t>(point.y);
    }
    std::int16_t modeCount = 0;
    ar.Value(modeCount);
    // Every anchor needs its mode; the entries beyond them are kept as they came.
    if (modeCount < count / kHandlesPerAnchor)
        RefuseRecord();
    VArray<int> modes;
    if (!modes.SetSize(modeCount))
        RefuseRecord();
    for (int& mode : modes) {
        std::int16_t stored = 0;
        ar.Value(stored);
        mode = ModeFromFile(stored);
    }

    // Points and modes are read into locals and moved in only here, so a record that fails halfway
    // leaves both as they were.
    m_points.Points() = std::move(points);
    m_aryMode = std::move(modes);
    Refresh();
}

// Puts the three points in front of the anchor that `index` belongs to: index 5 is in the second
// anchor, so they go in at array position 3. The modes are not touched; a caller that uses this
// overload has to keep them in step itself.
void FWGlyphBezier::InsertHandle(int index, const VList2<FWPoint>& points)
{
    FW_ASSERT(points.GetCount() == kHandlesPerAnchor);
    VArray<FWPoint>& current = m_points.Current(IsRotated());
    int at = AnchorOf(index) * kHandlesPerAnchor;
    for (const FWPoint& point : points)
        current.InsertAt(at++, point);
    // The points went into the set in use. For a turned glyph that is the turned set, which
    // folding makes the base one.
    if (IsRotated())
        FoldRotation();
    else
        m_points.RecomputeBoxes(false);
}

void FWGlyphBezier::InsertHandle(int index, const VList2<FWPoint>& points, int mode)
{
    // The mode goes in at the same anchor index as the points, so that the modes behind it shift
    // along with their anchors.
    m_aryMode.InsertAt(AnchorOf(index), mode);
    InsertHandle(index, points);
}

void FWGlyphBezier::RemoveHandle(int index, VList2<FWPoint>& removed)
{
    int mode = 0;
    RemoveHandle(index, removed, mode);
}

// Hands the three points and the mode to the caller in the form that `InsertHandle` takes, so a
// removal can be undone. At least four anchors must be present, which leaves three. Whatever
// `removed` held before is dropped.
void FWGlyphBezier::RemoveHandle(int index, VList2<FWPoint>& removed, int& removedMode)
{
    FW_ASSERT(GetHandleCount() >= kLeastHandlesToRemove);
    const int anchor = AnchorOf(index);
    VArray<FWPoint>& current = m_points.Current(IsRotated());
    removed.RemoveAll();
    for (int i = 0; i < kHandlesPerAnchor; ++i)
        removed.AddTail(current[anchor * kHandlesPerAnchor + i]);
    removedMode = m_aryMode[anchor];

    current.RemoveAt(anchor * kHandlesPerAnchor, kHandlesPerAnchor);
    m_aryMode.RemoveAt(anchor);
    if (IsRotated())
        FoldRotation();
    else
        m_points.RecomputeBoxes(false);
}

// The copy, shifted right by `kBesideOffset`, takes the place of the original, which moves back by
// one anchor. It inherits the original's mode.
void FWGlyphBezier::AddHandleBeside(int index)
{
    const int anchor = AnchorOf(index);
    VList2<FWPoint> copy;
    for (int i = 1; i <= kHandlesPerAnchor; ++i) {
        const FWPoint point = GetHandlePoint(anchor * kHandlesPerAnchor + i);
        copy.AddTail({point.x + kBesideOffset, point.y});
    }
    InsertHandle(index, copy, m_aryMode[anchor]);
}

// Remembers where the dragged control and its partner stood, which `MoveControl` measures against.
// An anchor needs no such record, as it moves by a plain difference.
void FWGlyphBezier::BeginHandleDrag(int handle)
{
    if (IsAnchorHandle(handle))
        return;
    // Folding comes first, so that the remembered points use the same coordinates as the later
    // moves.
    if (IsRotated())
        FoldRotation();
    // The partner sits two handles away, across the anchor: handle 4 is incoming and pairs with 6,
    // and 6 pairs with 4.
    const bool incoming = (handle - 1) % kHandlesPerAnchor == 0;
    m_dragStart = Handle(handle);
    m_oppositeStart = Handle(incoming ? handle + 2 : handle - 2);
}

// Samples the segments one after another. Since a segment omits its end point, which the next one
// starts with, joining them doubles no anchor. With fewer than two anchors the result is an empty
// outline, not null.
std::unique_ptr<CharOutline> FWGlyphBezier::CreateOutline() const
{
    const int count = GetHandleCount();
    if (count < kLeastHandlesForOutline)
        return std::make_unique<CharOutline>();

    std::vector<CharVertex> vertices;
    for (int anchor = 2; anchor < count; anchor += kHandlesPerAnchor) {
        // The last segment closes the curve on the first anchor.
        const bool last = anchor + 1 == count;
        // A segment uses an anchor, its outgoing control, the next incoming control and the next
        // anchor. With 6 handles these are 2, 3, 4, 5 and then, closing the curve, 5, 6, 1, 2.
        const std::array<FWPoint, 4> controls = {GetHandlePoint(anchor), GetHandlePoint(anchor + 1),
                                                 GetHandlePoint(last ? 1 : anchor + 2),
                                                 GetHandlePoint(last ? 2 : anchor + 3)};
        const std::vector<CharVertex> samples = FWSampleCubic(controls);
        vertices.insert(vertices.end(), samples.begin(), samples.end());
    }

    std::unique_ptr<CharOutline> pOutline = FWOutlineThrough(vertices);
    pOutline->Simplify(kOutlineCosLimit, 0.0f);
    return pOutline;
}

VRect FWGlyphBezier::GetHandleRect(int handle) const
{
    // Controls have a real rectangle only in modes that show them; `HitTestHandle` works with the
    // rectangles from here.
    if (IsAnchorHandle(handle) || ShowsControls(m_aryMode[AnchorOf(handle)]))
        return FWGlyphGraphBase::GetHandleRect(handle);
    return {-1, -1, -1, -1};
}

// Moves one handle and lets the anchor's mode decide what follows. Sharp and smooth anchors
// recompute both controls, a Bezier anchor carries or swings them, and a Bezier corner moves the
// one point alone. The glyph is unturned afterwards, as any rotation has been folded into its
// points.
void FWGlyphBezier::MoveHandle(int handle, int x, int y)
{
    if (IsRotated())
        FoldRotation();
    const int count = GetHandleCount();
    FW_ASSERT(handle >= 1 && handle <= count);
    const int anchor = AnchorOf(handle) * kHandlesPerAnchor + 2;
    // The curve is closed, so neighbours wrap around. With 9 handles the anchor 2 has 8 before it,
    // and the anchor 8 has 2 after it.
    const int previous = anchor - kHandlesPerAnchor < 0 ? count - 1 : anchor - kHandlesPerAnchor;
    const int next = anchor + kHandlesPerAnchor > count ? 2 : anchor + kHandlesPerAnchor;

    switch (m_aryMode[AnchorOf(handle)]) {
    case kSharp:
    case kSmooth: {
        const bool sharp = m_aryMode[AnchorOf(handle)] == kSharp;
        // Dragging a control of such an anchor moves nothing by itself; its place is worked out
        // again from the neighbours.
        if (handle == anchor)
            SetHandle(anchor, {x, y});
        // Below the limit the controls stay where they are, and the neighbours are not recomputed
        // either.
        if (count >= (sharp ? kLeastHandlesForSharp : kLeastHandlesForSmooth)) {
            const FWPoint a = Handle(anchor);
            const std::array<FWPoint, 2> controls = sharp ? FWSharpControls(a, Handle(previous), Handle(next))
                                                          : FWSmoothControls(a, Handle(previous), Handle(next));
            SetHandle(anchor - 1, controls[0]);
            SetHandle(anchor + 1, controls[1]);
            ReapplyNeighbours(previous, next);
        }
        break;
    }
    case kBezier: {
        // A copy, because the loop below overwrites the anchor halfway through and the outgoing
        // control still needs the old position for its shift.
        const FWPoint a = Handle(anchor);
        if (handle == anchor) {
            for (int h = anchor - 1; h <= anchor + 1; ++h)
                SetHandle(h, {Handle(h).x + x - a.x, Handle(h).y + y - a.y});
        } else {
            MoveControl(handle, x, y, anchor, a);
        }
        break;
    }
    case kBezierCorner:
        SetHandle(handle, {x, y});
        // The neighbours' controls may depend on where this anchor stands, but not on its
        // controls.
        if (handle == anchor)
            ReapplyNeighbours(previous, next);
        break;
    default: break;
    }
    // The handles were written straight into the points, so the boxes are out of date until this
    // call.
    m_points.RecomputeBoxes(false);
}

// Moves a control of a Bezier anchor and swings its partner to stay in line. `FWOppositeControl`
// needs three directions from the anchor and divides by their lengths, so any point lying on the
// anchor has to be dealt with here first.
void FWGlyphBezier::MoveControl(int handle, int x, int y, int anchor, FWPoint anchorPoint)
{
    const FWPoint dragged{x, y};
    const int opposite = handle == anchor - 1 ? anchor + 1 : anchor - 1;
    if (m_dragStart == anchorPoint) {
        // The control came out of the anchor: from here on the drag is measured against this point.
        m_dragStart = dragged;
        SetHandle(handle, dragged);
    } else if (m_oppositeStart == anchorPoint || dragged == anchorPoint) {
        SetHandle(handle, dragged);
    } else {
        SetHandle(handle, dragged);
        SetHandle(opposite, FWOppositeControl(anchorPoint, dragged, m_dragStart, m_oppositeStart));
    }
}

// Moves both neighbours to where they already stand, which makes a sharp or smooth one recompute
// its controls and leaves a Bezier one as it is. With only two anchors both are the same handle,
// handled twice with the same result.
void FWGlyphBezier::ReapplyNeighbours(int previous, int next)
{
    if (!m_bPropagate)
        return;
    // One level deep: the neighbours' controls follow, not their neighbours'.
    m_bPropagate = false;
    const FWPoint previousPoint = Handle(previous);
    MoveHandle(previous, previousPoint.x, previousPoint.y);
    const FWPoint nextPoint = Handle(next);
    MoveHandle(next, nextPoint.x, nextPoint.y);
    m_bPropagate = true;
}

void FWGlyphBezier::SetRect(int left, int top, int right, int bottom)
{
    m_points.FitInto(left, top, right, bottom);
    Refresh();
}

void FWGlyphBezier::SetAngle(double angle)
{
    m_dAngle = angle;
    // Without a turn the unturned points are the ones in use, so there is nothing to turn again.
    if (IsRotated())
        Refresh();
}

VRect FWGlyphBezier::GetBoundingRect() const
{
    return m_points.GetCurrentBox(IsRotated());
}

void FWGlyphBezier::MoveCenterTo(int x, int y)
{
    const FWPoint centre = GetCenter();
    MoveBy(x - centre.x, y - centre.y);
}

void FWGlyphBezier::MoveBy(int dx, int dy)
{
    m_points.MoveBy(dx, dy);
    Refresh();
}

int FWGlyphBezier::HitTestHandle(int x, int y) const
{
    const int count = GetHandleCount();
    if (count <= 1)
        return 0;
    for (int first = 1; first + 2 <= count; first += kHandlesPerAnchor) {
        // The controls are tried before their anchor, so one that lies on top of the anchor can
        // still be picked and pulled out. Earlier anchors win over later ones, and 0 means no
        // handle.
        for (const int handle : {first, first + 2, first + 1}) {
            if (GetHandleRect(handle).Contains(x, y))
                return handle;
        }
    }
    return 0;
}

FWPoint FWGlyphBezier::GetHandlePoint(int handle) const
{
    // Handles count from 1 and the array from 0, so a handle of 0, the answer for no hit, must not
    // be passed in.
    return m_points.Current(IsRotated())[handle - 1];
}

bool FWGlyphBezier::HitTest(const FWPoint& point) const
{
    // Tests the polygon through all stored points, controls included, and not the sampled curve.
    // The area that reacts can therefore differ from the drawn shape.
    return FWPolygonNear(m_points.Current(IsRotated()), FWFillRule::Alternate, point, kHandleReach);
}

const char* FWGlyphBezier::GetMenuName() const
{
    return "FWDialogBezierMenu";
}

int FWGlyphBezier::GetMode(int handle) const
{
    return m_aryMode[AnchorOf(handle)];
}

// Applies the new mode by dragging the incoming control to its own position. Sharp and smooth then
// place both controls anew, and Bezier turns the outgoing one into line at its old distance, as
// the drag ratio is 1.
void FWGlyphBezier::SetMode(int handle, int mode)
{
    const int anchor = AnchorOf(handle);
    m_aryMode[anchor] = mode;
    const int incoming = anchor * kHandlesPerAnchor + 1;
    BeginHandleDrag(incoming);
    // Read only after the drag has begun, because that may fold the rotation and change which
    // points count.
    const FWPoint point = GetHandlePoint(incoming);
    MoveHandle(incoming, point.x, point.y);
}

void FWGlyphBezier::SetAllModes(int mode)
{
    for (int first = 1; first <= GetHandleCount(); first += kHandlesPerAnchor)
        SetMode(first, mode);
}

// Sets the modes without moving any control, unlike `SetAllModes`. The array gets an entry per
// handle, three times what the anchors need; lookups go by anchor and leave the rest unused, and
// `Serialize` stores them too.
void FWGlyphBezier::ResetModes(int mode)
{
    m_aryMode.SetSize(GetHandleCount());
    for (int& entry : m_aryMode)
        entry = mode;
}

// The caller must meet the same conditions that loading checks: whole anchors, and at least one
// mode for each. The angle is kept and applied to the new points by the refresh.
void FWGlyphBezier::SetShape(const VArray<FWPoint>& points, const VArray<int>& modes)
{
    FW_ASSERT(points.GetSize() % kHandlesPerAnchor == 0);
    FW_ASSERT(modes.GetSize() >= points.GetSize() / kHandlesPerAnchor);
    m_points.Points() = points;
    m_aryMode = modes;
    Refresh();
}

// Makes the turn part of the points, after which the angle has to be 0, or the next refresh would
// turn them a second time.
void FWGlyphBezier::FoldRotation()
{
    m_points.Fold();
    m_dAngle = 0.0;
}

// Needed whenever the unturned points or the angle change, since the turned points follow from
// both.
void FWGlyphBezier::Refresh()
{
    m_points.Refresh(m_dAngle);
}

void FWGlyphBezier::RenderHandles(FWView& view) const
{
    constexpr V3DCOLOR kArm = 0xFF000000;
    const auto drawHandle = [&](int handle) {
        // Takes the base class's rectangle directly; whether a control is shown is decided in the
        // loop below.
        const VRect rect = view.BoardToWindow(FWGlyphGraphBase::GetHandleRect(handle));
        FWDrawRect(view.GetDrawer(), rect.left, rect.top, rect.right, rect.bottom, kColorBlack, true, kColorWhite,
                   false);
    };
    for (int anchor = 2; anchor <= GetHandleCount(); anchor += kHandlesPerAnchor) {
        drawHandle(anchor);
        if (!ShowsControls(m_aryMode[AnchorOf(anchor)]))
            continue;
        const FWPoint a = view.BoardToWindow(GetHandlePoint(anchor));
        for (const int control : {anchor - 1, anchor + 1}) {
            const FWPoint c = view.BoardToWindow(GetHandlePoint(control));
            // The arm comes before the control's box, so that the box covers the end of the line.
            FWDrawLine(view.GetDrawer(), a.x, a.y, c.x, c.y, kArm, false);
            drawHandle(control);
        }
    }
}
