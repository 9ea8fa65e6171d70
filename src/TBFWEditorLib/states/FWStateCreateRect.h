#pragma once

#include "TBFWEditorLib/states/FWStateCreate.h"
#include "foundation/math/VRect.h"

/// Drags out a rectangle or an ellipse; with Shift a square from the press point.
class FWStateCreateRect : public FWStateCreate {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWStateCreateRect(FWView& view, std::unique_ptr<FWGlyph> pGlyph);

    void OnLButtonDown(std::uint32_t flags, int x, int y) override;
    void OnMouseMove(std::uint32_t flags, int x, int y) override;
    void OnLButtonUp(std::uint32_t flags, int x, int y) override;
    bool OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void Draw() override;
    void Leave() override;

    /// From the press point s to p; with Shift a square of the larger side, towards p.
    static VRect Spanned(const FWPoint& s, const FWPoint& p, bool square);

private:
    FWPoint OnBoard(int x, int y) const;

    bool m_bDragging = false;
    VRect m_rect;
    FWPoint m_start;
};
