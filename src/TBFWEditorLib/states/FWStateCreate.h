#pragma once

#include "TBFWEditorLib/states/FWState.h"
#include "foundation/math/V3DColor.h"

#include <memory>

class FWGlyph;

/// The base of the states that draw a new glyph. It owns the glyph, made with its firework and name, until the
/// drawing is finished and the glyph goes to the composition; a drawing left unfinished deletes it.
class FWStateCreate : public FWState {
public:
    /// The line that follows the mouse, and the one that closes the shape.
    static constexpr V3DCOLOR kRubberLine = 0x80C0C0C0;
    static constexpr V3DCOLOR kShapeLine = 0x80404040;

protected:
    FWStateCreate(FWView& view, std::unique_ptr<FWGlyph> pGlyph);
    ~FWStateCreate() override;

    /// Adds the glyph to the composition through a command and returns to selecting.
    void HandOver();
    /// Returns to selecting; the glyph goes with this state.
    void Abandon();
    /// A line between two board points.
    void DrawLine(const FWPoint& from, const FWPoint& to, V3DCOLOR color) const;

    std::unique_ptr<FWGlyph> m_pGlyph;
};
