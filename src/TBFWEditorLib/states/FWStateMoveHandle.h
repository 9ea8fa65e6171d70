#pragma once

#include "TBFWEditorLib/commands/FWGlyphShape.h"
#include "TBFWEditorLib/states/FWStateDrag.h"

class FWGlyph;

/// Drags one handle of a glyph, kept on the board. The release records the move of the handle.
class FWStateMoveHandle : public FWStateDrag {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// Handles are numbered from 1.
    FWStateMoveHandle(FWView& view, FWGlyph& glyph, int handle);

    void OnLButtonUp(std::uint32_t flags, int x, int y) override;
    void OnMouseMove(std::uint32_t flags, int x, int y) override;
    void Leave() override;

private:
    FWPoint OnBoard(int x, int y) const;

    FWGlyph& m_glyph;
    int m_iHandle;
    FWPoint m_start;
    /// The shape before the drag, which undoing the drag puts back.
    FWGlyphShape m_before;
};
