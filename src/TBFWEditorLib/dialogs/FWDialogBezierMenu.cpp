/*
 * Sets up the menu for a curve's handle and turns its commands into entries on the document's
 * command list. Show works out which items are enabled and checked each time, before the base
 * class shows the dialog. The mode commands all run through SetMode, which finds the mode by
 * command name in kModes, while copying and removing have methods of their own. Each of these asks
 * for the target curve and handle afresh, and takes a number above 0 as a single handle.
 */
#include "TBFWEditorLib/dialogs/FWDialogBezierMenu.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/dialogs/FWDialogCommands.h"
#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/view/FWView.h"

#include <string_view>

constinit const FWRuntimeClass FWDialogBezierMenu::kRuntimeClass{"FWDialogBezierMenu", &FWNewObject<FWDialogBezierMenu>,
                                                                 &FWDialogBase::kRuntimeClass};

// The mode commands are spelled here, in the header's handlers and in kModes. The three must
// agree, or SetMode runs into its assertion.
const FWCommandMapEntry FWDialogBezierMenu::kCommandEntries[] = {
    {"SharpHandle", FWCommand(&FWDialogBezierMenu::OnSharpHandle)},
    {"SmoothHandle", FWCommand(&FWDialogBezierMenu::OnSmoothHandle)},
    {"BezierHandle", FWCommand(&FWDialogBezierMenu::OnBezierHandle)},
    {"BezierCornerHandle", FWCommand(&FWDialogBezierMenu::OnBezierCornerHandle)},
    {"Sharp", FWCommand(&FWDialogBezierMenu::OnSharp)},
    {"Smooth", FWCommand(&FWDialogBezierMenu::OnSmooth)},
    {"Bezier", FWCommand(&FWDialogBezierMenu::OnBezier)},
    {"BezierCorner", FWCommand(&FWDialogBezierMenu::OnBezierCorner)},
    {"DuplicateHandle", FWCommand(&FWDialogBezierMenu::OnDuplicateHandle)},
    {"RemoveHandle", FWCommand(&FWDialogBezierMenu::OnRemoveHandle)},
    {nullptr, nullptr},
};
const FWCommandMap FWDialogBezierMenu::kCommandMap{FWDialogBase::GetCommandMapOf(), kCommandEntries};

namespace {

constexpr const char* kBezier = "FWGlyphBezier";

struct ModeEntry {
    const char* szCommand;
    int iMode;
};

/// The first four set the mode of the anchor under the corner, and carry the check marks.
constexpr ModeEntry kModes[] = {
    {"SharpHandle", FWGlyphBezier::kSharp},
    {"SmoothHandle", FWGlyphBezier::kSmooth},
    {"BezierHandle", FWGlyphBezier::kBezier},
    {"BezierCornerHandle", FWGlyphBezier::kBezierCorner},
    {"Sharp", FWGlyphBezier::kSharp},
    {"Smooth", FWGlyphBezier::kSmooth},
    {"Bezier", FWGlyphBezier::kBezier},
    {"BezierCorner", FWGlyphBezier::kBezierCorner},
    {nullptr, 0},
};
// Show goes through just this many rows from the top of kModes, so the four handle commands must
// stay first.
constexpr int kHandleModes = 4;

} // namespace

void FWDialogBezierMenu::Show(bool bShow, bool bModal)
{
    // The cast is unchecked, so the name in kBezier and the class named here have to change
    // together.
    const auto& curve = static_cast<const FWGlyphBezier&>(GetTarget(kBezier));
    const int handle = GetTargetHandle(curve);
    for (int i = 0; i < kHandleModes; ++i)
        EnableMenuItem(kModes[i].szCommand, handle > 0);
    EnableMenuItem("DuplicateHandle", handle > 0);
    // With 12 handles the item is enabled, with 11 it is not.
    EnableMenuItem("RemoveHandle", handle > 0 && curve.GetHandleCount() >= kFewestToRemove);
    // The -1 stands for no handle. It must differ from the modes in kModes, or an item would be
    // checked with no handle under the menu.
    const int mode = handle > 0 ? curve.GetMode(handle) : -1;
    for (int i = 0; i < kHandleModes; ++i)
        CheckMenuItem(kModes[i].szCommand, kModes[i].iMode == mode);
    FWDialogBase::Show(bShow, bModal);
}

// The handle under the menu decides how far the change reaches, not the command: "Sharp" and
// "SharpHandle" have the same mode in kModes and do the same here.
void FWDialogBezierMenu::SetMode(const char* szCommand)
{
    const ModeEntry* pEntry = kModes;
    while (pEntry->szCommand && std::string_view(pEntry->szCommand) != szCommand)
        ++pEntry;
    FW_ASSERT(pEntry->szCommand);
    auto& curve = static_cast<FWGlyphBezier&>(GetTarget(kBezier));
    const int handle = GetTargetHandle(curve);
    // A handle that already has the mode adds no command, so undo gets no step that changes
    // nothing. Without a single handle there is no one mode to compare, and the command is added.
    if (handle > 0 && curve.GetMode(handle) == pEntry->iMode)
        return;
    FWAddSetHandleMode(GetView()->GetDoc(), curve, handle, pEntry->iMode);
}

void FWDialogBezierMenu::OnDuplicateHandle()
{
    FWGlyph& curve = GetTarget(kBezier);
    if (const int handle = GetTargetHandle(curve); handle > 0)
        FWAddDuplicateHandle(GetView()->GetDoc(), curve, handle);
}

void FWDialogBezierMenu::OnRemoveHandle()
{
    FWGlyph& curve = GetTarget(kBezier);
    const int handle = GetTargetHandle(curve);
    // The same test as in Show, so a command that arrives while its item is disabled changes
    // nothing.
    if (curve.GetHandleCount() >= kFewestToRemove && handle > 0)
        FWAddRemoveHandle(GetView()->GetDoc(), curve, handle);
}
