#pragma once

#include "TBFWEditorLib/dialogs/FWDialogPropBase.h"

/// The launch stage's properties: its name, time and profile.
class FWDialogLanch : public FWDialogPropBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWAssemblyKind GetProfileKind() const override { return FWAssemblyKind::Lanch; }
};
