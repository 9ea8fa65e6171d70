/*
 * Finds what a handle menu's command acts on: the selected glyph, and its handle under the menu's
 * corner, which holds only while the menu stays where it was opened.
 */
#include "TBFWEditorLib/dialogs/FWDialogHandleMenu.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/view/FWView.h"

#include <cstring>

FWGlyph& FWDialogHandleMenu::GetTarget(const char* szClass) const
{
    const FWGlyphList& glyphs = GetView()->GetDoc().GetGlyphList();
    FW_ASSERT(glyphs.GetSelectedCount() > 0);
    FWGlyphList::SelectionPos cursor = glyphs.GetFirstSelected();
    FWGlyph* const pGlyph = FWGlyphList::GetAt(glyphs.GetNextSelected(cursor));
    // Compares exact names: a derived class with another name does not match.
    FW_ASSERT(std::strcmp(pGlyph->GetRuntimeClass()->m_lpszClassName, szClass) == 0);
    return *pGlyph;
}

int FWDialogHandleMenu::GetTargetHandle(const FWGlyph& glyph) const
{
    const VUIPoint corner = GetPos();
    // The glyph tests its handles in board coordinates.
    const FWPoint at = GetView()->WindowToBoard(FWPoint{corner.x, corner.y});
    return glyph.HitTestHandle(at.x, at.y);
}
