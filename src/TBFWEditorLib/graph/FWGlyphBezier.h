#pragma once

#include "TBFWEditorLib/graph/FWGlyphGraphBase.h"
#include "TBFWEditorLib/graph/FWTurnedPoints.h"

/// A closed curve drawn anchor by anchor. Its handles come in threes, one three for each anchor: the incoming
/// control, the anchor and the outgoing control. The mode of an anchor decides how its controls follow it.
class FWGlyphBezier : public FWGlyphGraphBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    enum Mode : int {
        kSharp,        ///< the controls a third of the way to the neighbouring anchors
        kSmooth,       ///< the controls along the chord between the neighbours
        kBezier,       ///< the controls shown, opposite each other
        kBezierCorner, ///< the controls shown, each on its own
    };
    static constexpr int kHandlesPerAnchor = 3;

    FWGlyphBezier();

    /// A rotated curve is stored as it stands, turned, with the angle 0; the glyph itself stays turned.
    void Serialize(FWArchive& ar) override;

    /// Three points, before the anchor of the handle.
    void InsertHandle(int index, const VList2<FWPoint>& points) override;
    void InsertHandle(int index, const VList2<FWPoint>& points, int mode);
    /// Takes out the anchor of the handle with its controls; the curve must keep three anchors.
    void RemoveHandle(int index, VList2<FWPoint>& removed) override;
    void RemoveHandle(int index, VList2<FWPoint>& removed, int& removedMode);
    /// A copy of the handle's anchor, 6 pixels to the right, before it.
    void AddHandleBeside(int index) override;
    void BeginHandleDrag(int handle) override;

    std::unique_ptr<CharOutline> CreateOutline() const override;
    /// Controls have none unless their anchor shows them.
    VRect GetHandleRect(int handle) const override;
    void MoveHandle(int handle, int x, int y) override;
    VRect GetRect() const override { return m_points.GetBox(); }
    /// Every point keeps the ratio of its distances to the edges.
    void SetRect(int left, int top, int right, int bottom) override;
    void SetAngle(double angle) override;
    VRect GetBoundingRect() const override;
    void MoveCenterTo(int x, int y) override;
    /// The controls of an anchor before the anchor itself.
    int HitTestHandle(int x, int y) const override;
    int GetHandleCount() const override { return m_points.Current(IsRotated()).GetSize(); }
    FWPoint GetHandlePoint(int handle) const override;
    bool HitTest(const FWPoint& point) const override;
    const char* GetMenuName() const override;
    /// The anchors, and the controls with their arms where the mode shows them.
    void RenderHandles(FWView& view) const override;

    void MoveBy(int dx, int dy) override;

    /// The mode of the handle's anchor.
    int GetMode(int handle) const;
    /// Sets the mode of the handle's anchor and lets its controls follow.
    void SetMode(int handle, int mode);
    void SetAllModes(int mode);
    /// One entry for every handle, each the mode, while the curve is drawn.
    void ResetModes(int mode);

    /// The handles unturned, and the modes, as an edit that is undone puts them back.
    const VArray<FWPoint>& GetPoints() const { return m_points.Points(); }
    const VArray<int>& GetModes() const { return m_aryMode; }
    /// Takes both as they stand, and turns the points by the glyph's angle.
    void SetShape(const VArray<FWPoint>& points, const VArray<int>& modes);

private:
    static int AnchorOf(int handle) { return (handle - 1) / kHandlesPerAnchor; }
    static bool IsAnchorHandle(int handle) { return (handle - 1) % kHandlesPerAnchor == 1; }
    static bool ShowsControls(int mode) { return mode == kBezier || mode == kBezierCorner; }

    FWPoint& Handle(int handle) { return m_points.Points()[handle - 1]; }
    void SetHandle(int handle, FWPoint point) { Handle(handle) = point; }
    /// The turned points become the curve, and the angle 0.
    void FoldRotation();
    /// The boxes, then the points turned again about the new centre.
    void Refresh();
    void MoveControl(int handle, int x, int y, int anchor, FWPoint anchorPoint);
    void ReapplyNeighbours(int previous, int next);

    bool m_bPropagate = true;
    FWTurnedPoints m_points;
    FWPoint m_dragStart;
    FWPoint m_oppositeStart;
    VArray<int> m_aryMode;
};
