#pragma once

#include "TBFWEditorLib/art/FWArt.h"

/// Leaves the letters as they are.
class FWArtNoChange : public FWArtStyle<FWArtNoChange> {
public:
    static const FWRuntimeClass kRuntimeClass;
    static const FWSettingTable<FWArtNoSettings> kSettings;

    void Apply(CharOutline& outline) const override;
};
