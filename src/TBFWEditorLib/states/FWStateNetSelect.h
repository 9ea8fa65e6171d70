#pragma once

#include "TBFWEditorLib/states/FWStateDrag.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/VRect.h"

/// Draws a rubber band from the press point; the release toggles the selection of every glyph whose centre it holds.
class FWStateNetSelect : public FWStateDrag {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr V3DCOLOR kBandFill = 0x20000000;
    static constexpr V3DCOLOR kBandEdge = 0xFF606060;

    FWStateNetSelect(FWView& view, int x, int y);

    void OnLButtonUp(std::uint32_t flags, int x, int y) override;
    void OnMouseMove(std::uint32_t flags, int x, int y) override;
    void Draw() override;

private:
    VRect SpanTo(int x, int y) const;

    VRect m_rect;
    FWPoint m_anchor;
};
