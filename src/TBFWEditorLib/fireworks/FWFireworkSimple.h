#pragma once

#include "TBFWEditorLib/fireworks/FWFireworkLeaf.h"

/// One effect of a "Simple" assembly, launched from a point.
class FWFireworkSimple : public FWFireworkLeaf {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// With the first assembly of its kind, when the list has one.
    FWFireworkSimple() : FWFireworkLeaf(FWAssemblyKind::Simple) {}

    const char* GetDialogName() const override { return "FWDialogSimple"; }
};
