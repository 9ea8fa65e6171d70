#pragma once

#include "TBFWEditorLib/glyphs/FWGlyph.h"

/// The spot from which one firework is launched: a small square without outline or handles. It can be moved, but
/// neither resized nor visibly turned.
class FWGlyphFirework : public FWGlyph {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// How far its shape rectangle reaches beyond the square on every side.
    static constexpr int kMargin = 2;

    FWGlyphFirework() = default;

    void Serialize(FWArchive& ar) override;

    /// Moves the firework to the square's centre, with y up.
    bool PrepareFirework(float fScale) override;
    std::unique_ptr<CharOutline> CreateOutline() const override;

    VRect GetHandleRect(int handle) const override;
    void MoveHandle(int handle, int x, int y) override;
    VRect GetRect() const override;
    /// Moves it when the size is that of `GetRect`, and ignores any other.
    void SetRect(int left, int top, int right, int bottom) override;
    VRect GetBoundingRect() const override { return m_rect; }
    int HitTestHandle(int x, int y) const override;
    int GetHandleCount() const override { return 0; }
    FWPoint GetHandlePoint(int handle) const override;
    bool HitTest(const FWPoint& point) const override { return m_rect.Contains(point.x, point.y); }
    /// The square, light grey with a dark border.
    void Render(FWView& view) const override;
    /// A black mark on each corner.
    void RenderHandles(FWView& view) const override;

    /// The square itself, as a creation state or an archive sets it.
    void SetSquare(const VRect& rect) { m_rect = rect; }
    /// Takes all that its record holds (turn, name, firework and square) from one that was read, and stays itself.
    void TakeStored(FWGlyphFirework& read);

private:
    VRect m_rect;
};
