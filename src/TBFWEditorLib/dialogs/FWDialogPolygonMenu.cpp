/*
 * Offers to copy or remove the polygon vertex that the menu is for, and carries out the choice on
 * the document. Show decides which items are enabled; the commands fetch the glyph and handle
 * again and repeat the test before they act, so a changed condition must be changed in both
 * places.
 */
#include "TBFWEditorLib/dialogs/FWDialogPolygonMenu.h"

#include "TBFWEditorLib/dialogs/FWDialogCommands.h"
#include "TBFWEditorLib/view/FWView.h"

constinit const FWRuntimeClass FWDialogPolygonMenu::kRuntimeClass{
    "FWDialogPolygonMenu", &FWNewObject<FWDialogPolygonMenu>, &FWDialogBase::kRuntimeClass};

const FWCommandMapEntry FWDialogPolygonMenu::kCommandEntries[] = {
    {"DuplicateHandle", FWCommand(&FWDialogPolygonMenu::OnDuplicateHandle)},
    {"RemoveHandle", FWCommand(&FWDialogPolygonMenu::OnRemoveHandle)},
    {nullptr, nullptr},
};
const FWCommandMap FWDialogPolygonMenu::kCommandMap{FWDialogBase::GetCommandMapOf(), kCommandEntries};

namespace {

constexpr const char* kPolygon = "FWGlyphPolygon";

} // namespace

void FWDialogPolygonMenu::Show(bool bShow, bool bModal)
{
    const FWGlyph& glyph = GetTarget(kPolygon);
    const int handle = GetTargetHandle(glyph);
    // Handle 0 or a negative result disables both items.
    EnableMenuItem("DuplicateHandle", handle > 0);
    // With kFewestToRemove at 4, a count of 4 allows a removal and a count of 3 does not.
    EnableMenuItem("RemoveHandle", handle > 0 && glyph.GetHandleCount() >= kFewestToRemove);
    FWDialogBase::Show(bShow, bModal);
}

void FWDialogPolygonMenu::OnDuplicateHandle()
{
    FWGlyph& glyph = GetTarget(kPolygon);
    if (const int handle = GetTargetHandle(glyph); handle > 0)
        FWAddDuplicateHandle(GetView()->GetDoc(), glyph, handle);
}

void FWDialogPolygonMenu::OnRemoveHandle()
{
    FWGlyph& glyph = GetTarget(kPolygon);
    const int handle = GetTargetHandle(glyph);
    if (glyph.GetHandleCount() >= kFewestToRemove && handle > 0)
        FWAddRemoveHandle(GetView()->GetDoc(), glyph, handle);
}
