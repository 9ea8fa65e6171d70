#pragma once

#include "TBFWEditorLib/states/FWState.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/VRect.h"

class FWGlyph;

/// Resizes one glyph about its centre: dragging right or down grows it on both sides, left or up shrinks it. Each
/// drag is one command. While it runs the glyph is not selected, so that its frame does not hide the outline.
class FWStateResize : public FWState {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr V3DCOLOR kOutline = 0x80404040;

    /// The glyph must be the only one selected.
    FWStateResize(FWView& view, FWGlyph& glyph);

    void OnLButtonDown(std::uint32_t flags, int x, int y) override;
    void OnMouseMove(std::uint32_t flags, int x, int y) override;
    void OnLButtonUp(std::uint32_t flags, int x, int y) override;
    void Draw() override;
    /// Selects the glyph again.
    void Leave() override;

private:
    FWGlyph& m_glyph;
    bool m_bDragging = false;
    VRect m_rect;
    FWPoint m_last;
};
