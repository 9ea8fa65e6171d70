/*
 * Drives the view's firework player from the play bar: the handlers fetch the player from the view
 * at each click and pass the command on. Going back to editing stops the player, hides the bar,
 * shows the three editing dialogs again and then ends the preview mode. FWDialogMain also calls
 * Play directly, to start the preview without a click on this bar.
 */
#include "TBFWEditorLib/dialogs/FWDialogPlay.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/library/FWFireworkPlayer.h"
#include "TBFWEditorLib/view/FWView.h"

constinit const FWRuntimeClass FWDialogPlay::kRuntimeClass{"FWDialogPlay", &FWNewObject<FWDialogPlay>,
                                                           &FWDialogBase::kRuntimeClass};

const FWEventMapEntry FWDialogPlay::kEventEntries[] = {
    {"BTN_PLAY", FW_EVENT_CLICK, FWEvent(&FWDialogPlay::OnPlay)},
    {"BTN_PAUSE", FW_EVENT_CLICK, FWEvent(&FWDialogPlay::OnPause)},
    {"BTN_STOP", FW_EVENT_CLICK, FWEvent(&FWDialogPlay::OnStop)},
    {"BTN_RETURN", FW_EVENT_CLICK, FWEvent(&FWDialogPlay::OnReturn)},
    {nullptr, 0, nullptr},
};
const FWEventMap FWDialogPlay::kEventMap{FWDialogBase::GetEventMapOf(), kEventEntries};

namespace {

FWFireworkPlayer& PlayerOf(const FWView& view)
{
    FWFireworkPlayer* const pPlayer = view.GetPlayer();
    FW_ASSERT(pPlayer);
    return *pPlayer;
}

} // namespace

void FWDialogPlay::Play()
{
    PlayerOf(*GetView()).Play();
}

void FWDialogPlay::OnPlay(WPARAM, LPARAM)
{
    Play();
}

void FWDialogPlay::OnPause(WPARAM, LPARAM)
{
    PlayerOf(*GetView()).Pause();
}

void FWDialogPlay::OnStop(WPARAM, LPARAM)
{
    PlayerOf(*GetView()).Stop();
}

void FWDialogPlay::OnReturn(WPARAM, LPARAM)
{
    FWFireworkPlayer& player = PlayerOf(*GetView());
    player.Stop();
    Show(false, false);
    // FWDialogMain::OnPreview hides these three; a dialog added there must be added here to come
    // back.
    for (const char* szDialog : {"FWDialogMain", "FWDialogBoard", "FWDialogEdit"})
        GetFWDialog(szDialog)->SetVisible(true);
    player.SetPreviewMode(false);
}
