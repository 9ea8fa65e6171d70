#pragma once

#include "TBFWEditorLib/dialogs/FWDialogBase.h"

/// The menu of shapes beside the main bar's graph button: it hides itself and starts drawing the chosen shape.
class FWDialogGraphMenu : public FWDialogBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWEventMap* GetEventMap() const override { return &kEventMap; }

private:
    void OnRectangle(WPARAM wParam, LPARAM lParam);
    void OnEllipse(WPARAM wParam, LPARAM lParam);
    void OnPolygon(WPARAM wParam, LPARAM lParam);
    void OnBezier(WPARAM wParam, LPARAM lParam);

    static const FWEventMapEntry kEventEntries[];
    static const FWEventMap kEventMap;
};
