/*
 * Ties the board's mouse capture to the state's life: the constructor takes it, and Finish or
 * Leave gives it back.
 */
#include "TBFWEditorLib/states/FWStateDrag.h"

#include "TBFWEditorLib/states/FWStateSelect.h"
#include "TBFWEditorLib/view/FWView.h"

FWStateDrag::FWStateDrag(FWView& view) : FWState(view)
{
    view.CaptureBoard();
}

void FWStateDrag::Leave()
{
    GetView().ReleaseBoard();
}

void FWStateDrag::Finish()
{
    GetView().ReleaseBoard();
    // Leave runs during this call, so ReleaseBoard is called a second time on this path.
    GetView().SetState(std::make_unique<FWStateSelect>(GetView()));
}
