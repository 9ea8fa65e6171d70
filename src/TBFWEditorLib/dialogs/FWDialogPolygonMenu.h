#pragma once

#include "TBFWEditorLib/dialogs/FWDialogHandleMenu.h"

/// The menu of a polygon's vertex under its corner: copy it, or remove it while at least three stay.
class FWDialogPolygonMenu : public FWDialogHandleMenu {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    const FWCommandMap* GetCommandMap() const override { return &kCommandMap; }

    static constexpr int kFewestToRemove = 4;

    /// Enables what the vertex under the corner allows.
    void Show(bool bShow, bool bModal) override;

private:
    void OnDuplicateHandle();
    void OnRemoveHandle();

    static const FWCommandMapEntry kCommandEntries[];
    static const FWCommandMap kCommandMap;
};
