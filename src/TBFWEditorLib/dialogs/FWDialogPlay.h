#pragma once

#include "TBFWEditorLib/dialogs/FWDialogBase.h"

/// The play bar of the preview: play, pause, stop, and the way back to editing.
class FWDialogPlay : public FWDialogBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWEventMap* GetEventMap() const override { return &kEventMap; }

    void Play();

private:
    void OnPlay(WPARAM wParam, LPARAM lParam);
    void OnPause(WPARAM wParam, LPARAM lParam);
    void OnStop(WPARAM wParam, LPARAM lParam);
    void OnReturn(WPARAM wParam, LPARAM lParam);

    static const FWEventMapEntry kEventEntries[];
    static const FWEventMap kEventMap;
};
