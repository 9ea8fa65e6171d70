#pragma once

#include "TBFWEditorLib/geometry/FWPoint.h"
#include "TBFWEditorLib/glyphs/FWGlyph.h"

#include <memory>
#include <vector>

class FWDoc;
class FWGlyphBezier;
class FWGlyphComposite;

// The changes that the dialogs make to a composition, each added to its command list, which carries it out and
// keeps it for undo. Kept apart from the dialogs' maps, whose helper for command handlers shares the commands' name.

void FWAddCombine(FWDoc& doc, std::unique_ptr<FWGlyphComposite> pGroup, std::vector<FWGlyph*> members);
void FWAddUncombine(FWDoc& doc, FWGlyphComposite& group);
/// Deletes the selected glyphs, which may be none.
void FWAddDelete(FWDoc& doc);
void FWAddMove(FWDoc& doc, std::vector<FWGlyph*> glyphs, std::vector<FWPoint> oldCentres,
               std::vector<FWPoint> newCentres);
void FWAddGlyphs(FWDoc& doc, FWGlyphChain glyphs);
void FWAddDuplicateHandle(FWDoc& doc, FWGlyph& glyph, int handle);
void FWAddRemoveHandle(FWDoc& doc, FWGlyph& glyph, int handle);
/// Of the anchor of the handle, or of every anchor for a handle of 0.
void FWAddSetHandleMode(FWDoc& doc, FWGlyphBezier& curve, int handle, int mode);
void FWUndo(FWDoc& doc);
void FWRedo(FWDoc& doc);
