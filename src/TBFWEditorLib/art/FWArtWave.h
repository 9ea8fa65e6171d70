#pragma once

#include "TBFWEditorLib/art/FWArt.h"

struct FWArtWaveSettings {
    int iCount;         ///< half waves
    float fHeightRatio; ///< of the text's height
};

/// Runs the text along a sine wave of so many half waves, as high as a share of the text.
class FWArtWave : public FWArtStyle<FWArtWave, FWArtWaveSettings> {
public:
    static const FWRuntimeClass kRuntimeClass;
    static const FWSettingTable<FWArtWaveSettings> kSettings;

    void Apply(CharOutline& outline) const override;

    int GetCount() const { return m_settings.iCount; }
    void SetCount(int iCount) { m_settings.iCount = iCount; }
    float GetHeightRatio() const { return m_settings.fHeightRatio; }
    void SetHeightRatio(float fHeightRatio) { m_settings.fHeightRatio = fHeightRatio; }
};
