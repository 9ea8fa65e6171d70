#pragma once

#include "TBFWEditorLib/art/FWArt.h"

struct FWArtStepScaleSettings {
    float fLeftScale;
    float fRightScale;
};

/// Scales the height of the text from one factor at its left end to another at its right.
class FWArtStepScale : public FWArtStyle<FWArtStepScale, FWArtStepScaleSettings> {
public:
    static const FWRuntimeClass kRuntimeClass;
    static const FWSettingTable<FWArtStepScaleSettings> kSettings;

    void Apply(CharOutline& outline) const override;

    float GetLeftScale() const { return m_settings.fLeftScale; }
    void SetLeftScale(float fLeftScale) { m_settings.fLeftScale = fLeftScale; }
    float GetRightScale() const { return m_settings.fRightScale; }
    void SetRightScale(float fRightScale) { m_settings.fRightScale = fRightScale; }
};
