#pragma once

#include "TBFWEditorLib/graph/FWGlyphGraphBase.h"

#include <array>
#include <optional>

/// The base of the shapes that an upright rectangle and an angle describe. Eight handles on its corners and sides
/// resize it; while it is turned, resizing keeps its centre, the pivot, where it is.
class FWGlyphRectBase : public FWGlyphGraphBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr int kHandleCount = 8;

    /// The rectangle unturned, with the angle.
    void Serialize(FWArchive& ar) override;

    void MoveHandle(int handle, int x, int y) override;
    /// Unturned.
    VRect GetRect() const override { return m_rect; }
    /// At least as large as the least rectangle.
    void SetRect(int left, int top, int right, int bottom) override;
    void SetAngle(double angle) override;
    VRect GetBoundingRect() const override;
    int GetHandleCount() const override { return kHandleCount; }
    FWPoint GetHandlePoint(int handle) const override;

    /// Only its size counts: the least that the shape may be.
    virtual VRect GetMinRect() const;
    /// Brings what is derived from the rectangle and the angle up to date.
    virtual void UpdateShape();

protected:
    FWGlyphRectBase() = default;

    /// The middle of the rectangle, in fractions of a pixel: the pivot of its turn.
    float PivotX() const { return (m_rect.left + m_rect.right) / 2.0f; }
    float PivotY() const { return (m_rect.top + m_rect.bottom) / 2.0f; }

    VRect m_rect;
    /// While turned: the top-left, top-right, bottom-right and bottom-left corners.
    std::optional<std::array<FWPoint, 4>> m_turnedCorners;

private:
    void MoveSidesUnturned(int handle, int x, int y);
    void MoveSidesAboutPivot(int handle, int x, int y);
};
