#pragma once

#include "TBFWEditorLib/dialogs/FWDialogPropBase.h"

/// A simple firework's properties: its name, time and profile.
class FWDialogSimple : public FWDialogPropBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWAssemblyKind GetProfileKind() const override { return FWAssemblyKind::Simple; }
};
