#pragma once

#include "TBFWEditorLib/art/FWArt.h"

/// Leaves the letters as they are.
class FWArtNoChange : public FWArt {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    std::unique_ptr<FWArt> Clone() const override;
    void Apply(CharOutline& outline) const override;
};
