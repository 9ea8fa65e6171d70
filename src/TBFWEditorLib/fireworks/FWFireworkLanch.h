#pragma once

#include "TBFWEditorLib/fireworks/FWFireworkLeaf.h"

/// The launch stage of a composition: the effect that rises before the others burst. Its assembly tells how long
/// and how far it rises.
class FWFireworkLanch : public FWFireworkLeaf {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// With the first assembly of its kind, when the list has one.
    FWFireworkLanch() : FWFireworkLeaf(FWAssemblyKind::Lanch) {}

    const char* GetDialogName() const override { return "FWDialogLanch"; }
};
