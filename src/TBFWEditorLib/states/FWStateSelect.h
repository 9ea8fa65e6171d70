#pragma once

#include "TBFWEditorLib/states/FWState.h"

class FWGlyph;

/// The board at rest, to which every other state returns. A click selects, a double click also opens the glyph's
/// property dialog and a right click its menu; the arrow keys move the selection; a held press starts the drag that
/// fits where it was: outside the board, on a handle, on a glyph or on empty board.
class FWStateSelect : public FWState {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// How far one press of an arrow key moves the selection.
    static constexpr int kArrowStep = 2;

    explicit FWStateSelect(FWView& view) : FWState(view) {}

    void OnLButtonDblClk(std::uint32_t flags, int x, int y) override;
    bool OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void OnMouseMove(std::uint32_t flags, int x, int y) override;
    void OnLButtonClick(std::uint32_t flags, int x, int y) override;
    void OnRButtonClick(std::uint32_t flags, int x, int y) override;
    void OnLButtonHold(std::uint32_t flags, int x, int y) override;

private:
    /// The only selected glyph, or null.
    FWGlyph* GetSingleSelected() const;
};
