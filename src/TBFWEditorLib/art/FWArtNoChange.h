#pragma once

#include "TBFWEditorLib/art/FWArt.h"

/// Leaves the letters as they are.
class FWArtNoChange : public FWArtStyle<FWArtNoChange> {
public:
    static const FWRuntimeClass kRuntimeClass;

    void Apply(CharOutline& outline) const override;
};
