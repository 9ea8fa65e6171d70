#pragma once

#include "TBFWEditorLib/glyphs/FWGlyph.h"

#include <memory>
#include <vector>

class FWDoc;

/// The glyphs that a command moves into and out of a composition, known by their identity so that it always takes
/// its own, wherever they stand in the list by then. Owns them while they are out.
class FWHeldGlyphs {
public:
    /// Glyphs that are out of the composition, in order.
    explicit FWHeldGlyphs(FWGlyphChain glyphs);
    /// The composition's selected glyphs, which stay in it, in the selection's order.
    explicit FWHeldGlyphs(const FWDoc& doc);

    /// Appends them at the end, in order, each selected if asked.
    void PutIn(FWDoc& doc, bool select);
    void TakeOut(FWDoc& doc);

    const std::vector<FWGlyph*>& GetGlyphs() const { return m_aGlyphs; }

private:
    std::vector<FWGlyph*> m_aGlyphs;
    std::vector<std::unique_ptr<FWGlyph>> m_aHeld;
};
