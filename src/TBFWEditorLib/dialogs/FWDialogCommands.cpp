/*
 * Gives the dialogs one function for each change to a composition, so that they need not know the
 * command classes. Each of the adding functions builds a command and hands it to the document's
 * command list, and changes nothing itself; undo and redo go straight to that list.
 */
#include "TBFWEditorLib/dialogs/FWDialogCommands.h"

#include "TBFWEditorLib/commands/FWCommandAdd.h"
#include "TBFWEditorLib/commands/FWCommandCombine.h"
#include "TBFWEditorLib/commands/FWCommandDelete.h"
#include "TBFWEditorLib/commands/FWCommandDuplicateHandle.h"
#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/commands/FWCommandMove.h"
#include "TBFWEditorLib/commands/FWCommandRemoveHandle.h"
#include "TBFWEditorLib/commands/FWCommandSetHandleMode.h"
#include "TBFWEditorLib/commands/FWCommandUncombine.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"

// The group's ownership passes through here into the command, so the caller is left without it.
// The members are plain pointers and are not owned by the list that carries them.
void FWAddCombine(FWDoc& doc, std::unique_ptr<FWGlyphComposite> pGroup, std::vector<FWGlyph*> members)
{
    doc.GetCommandList().AddCommand(std::make_unique<FWCommandCombine>(doc, std::move(pGroup), std::move(members)));
}

void FWAddUncombine(FWDoc& doc, FWGlyphComposite& group)
{
    doc.GetCommandList().AddCommand(std::make_unique<FWCommandUncombine>(doc, group));
}

void FWAddDelete(FWDoc& doc)
{
    doc.GetCommandList().AddCommand(std::make_unique<FWCommandDelete>(doc));
}

// The three lists run in parallel: entry i of each belongs to the same glyph, so they must have
// equal lengths.
void FWAddMove(FWDoc& doc, std::vector<FWGlyph*> glyphs, std::vector<FWPoint> oldCentres,
               std::vector<FWPoint> newCentres)
{
    doc.GetCommandList().AddCommand(
        std::make_unique<FWCommandMove>(std::move(glyphs), std::move(oldCentres), std::move(newCentres)));
}

// The chain is moved on into the command, and the caller keeps no claim to its glyphs.
void FWAddGlyphs(FWDoc& doc, FWGlyphChain glyphs)
{
    doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(doc, std::move(glyphs)));
}

// The document serves just to find the command list, so the glyph has to be one of that
// document's.
void FWAddDuplicateHandle(FWDoc& doc, FWGlyph& glyph, int handle)
{
    doc.GetCommandList().AddCommand(std::make_unique<FWCommandDuplicateHandle>(glyph, handle));
}

void FWAddRemoveHandle(FWDoc& doc, FWGlyph& glyph, int handle)
{
    doc.GetCommandList().AddCommand(std::make_unique<FWCommandRemoveHandle>(glyph, handle));
}

void FWAddSetHandleMode(FWDoc& doc, FWGlyphBezier& curve, int handle, int mode)
{
    doc.GetCommandList().AddCommand(std::make_unique<FWCommandSetHandleMode>(curve, handle, mode));
}

void FWUndo(FWDoc& doc)
{
    doc.GetCommandList().Undo();
}

void FWRedo(FWDoc& doc)
{
    doc.GetCommandList().Redo();
}
