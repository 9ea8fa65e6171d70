#pragma once

#include "TBFWEditorLib/art/FWArt.h"

struct FWArtDoubleArcSettings {
    float fCurvature;
};

/// Bulges the text, or pinches it for a negative coefficient, along arcs above and below its middle.
class FWArtDoubleArc : public FWArtStyle<FWArtDoubleArc, FWArtDoubleArcSettings> {
public:
    static const FWRuntimeClass kRuntimeClass;
    static const FWSettingTable<FWArtDoubleArcSettings> kSettings;

    void Apply(CharOutline& outline) const override;

    float GetCurvature() const { return m_settings.fCurvature; }
    void SetCurvature(float fCurvature) { m_settings.fCurvature = fCurvature; }
};
