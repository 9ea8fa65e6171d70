#pragma once

#include "TBFWEditorLib/graph/FWGlyphGraphBase.h"
#include "TBFWEditorLib/graph/FWTurnedPoints.h"

/// A closed polygon whose vertices are its handles. It is stored unturned, with its angle.
class FWGlyphPolygon : public FWGlyphGraphBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWGlyphPolygon();

    void Serialize(FWArchive& ar) override;

    /// Exactly one point, which becomes the handle.
    void InsertHandle(int index, const VList2<FWPoint>& points) override;
    void RemoveHandle(int index, VList2<FWPoint>& removed) override;
    /// A copy of the vertex 6 pixels to the right, before it.
    void AddHandleBeside(int index) override;

    /// Vertices when there are more than two.
    std::unique_ptr<CharOutline> CreateOutline() const override;
    void MoveHandle(int handle, int x, int y) override;
    VRect GetRect() const override { return m_points.GetBox(); }
    /// Every vertex keeps the ratio of its distances to the edges.
    void SetRect(int left, int top, int right, int bottom) override;
    void SetAngle(double angle) override;
    VRect GetBoundingRect() const override;
    void MoveCenterTo(int x, int y) override;
    int GetHandleCount() const override { return m_points.Current(IsRotated()).GetSize(); }
    FWPoint GetHandlePoint(int handle) const override;
    bool HitTest(const FWPoint& point) const override;
    const char* GetMenuName() const override;

    void MoveBy(int dx, int dy) override;

    /// The vertices as drawn.
    void SetPoints(const VArray<FWPoint>& points);
    /// The vertices unturned.
    const VArray<FWPoint>& GetPoints() const { return m_points.Points(); }

private:
    /// The turned vertices become the polygon, and the angle 0.
    void FoldRotation();
    void Refresh();

    FWTurnedPoints m_points;
};
