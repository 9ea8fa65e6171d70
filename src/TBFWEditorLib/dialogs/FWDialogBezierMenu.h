#pragma once

#include "TBFWEditorLib/dialogs/FWDialogHandleMenu.h"

/// The menu of a curve's handle under its corner: the mode of its anchor, or of every anchor away from a handle,
/// copying the anchor, or removing it while at least three stay. The mode of the anchor is checked.
class FWDialogBezierMenu : public FWDialogHandleMenu {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWCommandMap* GetCommandMap() const override { return &kCommandMap; }

    /// Four anchors, with their controls.
    static constexpr int kFewestToRemove = 12;

    void Show(bool bShow, bool bModal) override;

private:
    void OnSharpHandle() { SetMode("SharpHandle"); }
    void OnSmoothHandle() { SetMode("SmoothHandle"); }
    void OnBezierHandle() { SetMode("BezierHandle"); }
    void OnBezierCornerHandle() { SetMode("BezierCornerHandle"); }
    void OnSharp() { SetMode("Sharp"); }
    void OnSmooth() { SetMode("Smooth"); }
    void OnBezier() { SetMode("Bezier"); }
    void OnBezierCorner() { SetMode("BezierCorner"); }
    void OnDuplicateHandle();
    void OnRemoveHandle();
    void SetMode(const char* szCommand);

    static const FWCommandMapEntry kCommandEntries[];
    static const FWCommandMap kCommandMap;
};
