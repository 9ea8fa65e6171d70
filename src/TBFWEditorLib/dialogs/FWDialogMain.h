#pragma once

#include "TBFWEditorLib/dialogs/FWDialogBase.h"

/// The main bar: new simple, text and custom fireworks, the graph menu of shapes, the launch settings and the
/// preview. Enter and Escape do nothing on it.
class FWDialogMain : public FWDialogBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWEventMap* GetEventMap() const override { return &kEventMap; }

    static constexpr const char* kGraphMenu = "DLG_FW_GRAPH_MENU";
    /// Pixels between the graph button and its menu.
    static constexpr int kMenuGap = 3;

    void OnOK() override {}
    void OnCancel() override {}

private:
    void OnGraph(WPARAM wParam, LPARAM lParam);
    void OnSimple(WPARAM wParam, LPARAM lParam);
    void OnText(WPARAM wParam, LPARAM lParam);
    void OnCustom(WPARAM wParam, LPARAM lParam);
    void OnPreview(WPARAM wParam, LPARAM lParam);

    static const FWEventMapEntry kEventEntries[];
    static const FWEventMap kEventMap;
};
