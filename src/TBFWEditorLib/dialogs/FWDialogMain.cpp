/*
 * Turns clicks on the main bar into action: three buttons begin a new glyph in the view, one opens
 * the graph menu beside itself, and one switches from editing to the preview. The event map ties
 * the button names to the handlers and falls back on the base's map. The preview handler sets the
 * camera from the board's rectangle, builds the player's group from the document, hides the
 * editing dialogs and brings up the play bar, whose return button leads back.
 */
#include "TBFWEditorLib/dialogs/FWDialogMain.h"

#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/dialogs/FWDialogBoard.h"
#include "TBFWEditorLib/dialogs/FWDialogPlay.h"
#include "TBFWEditorLib/dialogs/FWGlyphCreation.h"
#include "TBFWEditorLib/dialogs/FWVUIManager.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "TBFWEditorLib/library/FWFireworkPlayer.h"
#include "TBFWEditorLib/view/FWView.h"

constinit const FWRuntimeClass FWDialogMain::kRuntimeClass{"FWDialogMain", &FWNewObject<FWDialogMain>,
                                                           &FWDialogBase::kRuntimeClass};

const FWEventMapEntry FWDialogMain::kEventEntries[] = {
    {"BTN_GRAPH", FW_EVENT_CLICK, FWEvent(&FWDialogMain::OnGraph)},
    {"BTN_SIMPLE", FW_EVENT_CLICK, FWEvent(&FWDialogMain::OnSimple)},
    {"BTN_TEXT", FW_EVENT_CLICK, FWEvent(&FWDialogMain::OnText)},
    {"BTN_CUSTOM", FW_EVENT_CLICK, FWEvent(&FWDialogMain::OnCustom)},
    {"BTN_PREVIEW", FW_EVENT_CLICK, FWEvent(&FWDialogMain::OnPreview)},
    {nullptr, 0, nullptr},
};
const FWEventMap FWDialogMain::kEventMap{FWDialogBase::GetEventMapOf(), kEventEntries};

void FWDialogMain::OnGraph(WPARAM, LPARAM)
{
    const VUIObject* const pBtn = GetDlgItem("BTN_GRAPH");
    FW_ASSERT(pBtn);
    // The qualified name picks VUIManager's own GetDialog, not one that a derived manager may
    // declare.
    VUIDialog* const pDlg = GetVUIManager()->VUIManager::GetDialog(kGraphMenu);
    FW_ASSERT(pDlg);
    const VUIPoint at = pBtn->GetPos();
    // A button at x 100 that is 40 wide puts the menu at x 143, at the button's own y.
    pDlg->SetPosEx(at.x + pBtn->GetSize().cx + kMenuGap, at.y, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven);
    pDlg->Show(true, false, true);
}

void FWDialogMain::OnSimple(WPARAM, LPARAM)
{
    FWBeginGlyph(*GetView(), FWNewGlyph::Simple);
}

void FWDialogMain::OnText(WPARAM, LPARAM)
{
    FWBeginGlyph(*GetView(), FWNewGlyph::Text);
}

void FWDialogMain::OnCustom(WPARAM, LPARAM)
{
    FWBeginGlyph(*GetView(), FWNewGlyph::Custom);
}

void FWDialogMain::OnPreview(WPARAM, LPARAM)
{
    FWView& view = *GetView();
    auto* const pBoard = dynamic_cast<FWDialogBoard*>(GetFWDialog("FWDialogBoard"));
    FW_ASSERT(pBoard);
    view.SetupPreviewCamera(pBoard->GetBoardRect());
    FWFireworkPlayer* const pPlayer = view.GetPlayer();
    FW_ASSERT(pPlayer);
    // The preview starts whatever the building answers: what could be made plays.
    pPlayer->GetGroup().Build(view.GetDoc());
    // FWDialogPlay::OnReturn shows the same three dialogs again, so the two lists must stay equal.
    for (const char* szDialog : {"FWDialogMain", "FWDialogBoard", "FWDialogEdit"})
        GetFWDialog(szDialog)->SetVisible(false);
    auto* const pPlay = dynamic_cast<FWDialogPlay*>(GetFWDialog("FWDialogPlay"));
    FW_ASSERT(pPlay);
    pPlay->Show(true, false);
    pPlay->Play();
    pPlayer->SetPreviewMode(true);
    pPlayer->Play();
}
