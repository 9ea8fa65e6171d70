#pragma once

#include "TBFWEditorLib/states/FWStateDrag.h"
#include "foundation/math/VRect.h"

#include <vector>

class FWGlyph;

/// Drags the selected glyphs; they never leave the board. The release records the move.
class FWStateMove : public FWStateDrag {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// Pressed at (x, y).
    FWStateMove(FWView& view, int x, int y);

    void OnLButtonUp(std::uint32_t flags, int x, int y) override;
    void OnMouseMove(std::uint32_t flags, int x, int y) override;

    /// Records the move to the point and installs the select state.
    void Finish(int x, int y);

private:
    /// The offset for the point that keeps the selection on the board.
    FWPoint OffsetFor(int x, int y) const;

    std::vector<FWGlyph*> m_aGlyphs;
    std::vector<FWPoint> m_aStartCentres;
    FWPoint m_press;
    VRect m_startRect;
};
