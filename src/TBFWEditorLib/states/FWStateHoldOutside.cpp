/*
 * Gives the mouse capture to the board's dialog for the length of the press. The manager's capture
 * and the dialog's own flag are set together and have to be cleared together.
 */
#include "TBFWEditorLib/states/FWStateHoldOutside.h"

#include "TBFWEditorLib/dialogs/FWDialogBase.h"
#include "TBFWEditorLib/dialogs/FWVUIManager.h"
#include "TBFWEditorLib/states/FWStateSelect.h"
#include "TBFWEditorLib/view/FWView.h"

FWStateHoldOutside::FWStateHoldOutside(FWView& view) : FWState(view)
{
    // The board's dialog must exist before this state is made.
    FWDialogBase* const pBoard = view.GetDialog(FWView::kBoardDialog);
    view.GetVUIManager().SetCapture(pBoard);
    pBoard->SetCaptureFlag(true);
}

void FWStateHoldOutside::OnLButtonUp(std::uint32_t /*flags*/, int /*x*/, int /*y*/)
{
    GetView().GetVUIManager().ReleaseCapture();
    GetView().GetDialog(FWView::kBoardDialog)->SetCaptureFlag(false);
    GetView().SetState(std::make_unique<FWStateSelect>(GetView()));
}

// Also covers a state installed while the button is still down, when OnLButtonUp never gets to
// clear the flag.
void FWStateHoldOutside::Leave()
{
    GetView().ReleaseBoard();
    GetView().GetDialog(FWView::kBoardDialog)->SetCaptureFlag(false);
}
