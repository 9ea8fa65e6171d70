#pragma once

#include "TBFWEditorLib/glyphs/FWGlyph.h"

#include <memory>

class FWDoc;

// How the commands move glyphs into and out of a composition, keeping its costs in step with its list.

/// Appends the glyph and books its costs.
FWGlyphPos FWAddToDoc(FWDoc& doc, std::unique_ptr<FWGlyph> pGlyph);
/// Takes the glyph out, selected or not, and hands it back; it must be in the composition.
std::unique_ptr<FWGlyph> FWTakeFromDoc(FWDoc& doc, const FWGlyph& glyph);
