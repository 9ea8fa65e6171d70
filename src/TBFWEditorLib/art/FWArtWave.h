#pragma once

#include "TBFWEditorLib/art/FWArt.h"

/// Runs the text along a sine wave of so many half waves, as high as a share of the text.
class FWArtWave : public FWArtStyle<FWArtWave> {
public:
    static const FWRuntimeClass kRuntimeClass;

    void Serialize(FWArchive& ar) override;
    void Apply(CharOutline& outline) const override;
    void FillParams(FWPropertyRows& rows) const override;
    void TakeParams(const FWPropertyRows& rows) override;

    int GetCount() const { return m_iCount; }
    void SetCount(int iCount) { m_iCount = iCount; }
    float GetHeightRatio() const { return m_fHeightRatio; }
    void SetHeightRatio(float fHeightRatio) { m_fHeightRatio = fHeightRatio; }

private:
    int m_iCount = 2;
    float m_fHeightRatio = 0.5f;
};
