#pragma once

#include "TBFWEditorLib/art/FWArt.h"

/// Scales the height of the text from one factor at its left end to another at its right.
class FWArtStepScale : public FWArtStyle<FWArtStepScale> {
public:
    static const FWRuntimeClass kRuntimeClass;

    void Serialize(FWArchive& ar) override;
    void Apply(CharOutline& outline) const override;
    void FillParams(FWPropertyRows& rows) const override;
    void TakeParams(const FWPropertyRows& rows) override;

    float GetLeftScale() const { return m_fLeftScale; }
    void SetLeftScale(float fLeftScale) { m_fLeftScale = fLeftScale; }
    float GetRightScale() const { return m_fRightScale; }
    void SetRightScale(float fRightScale) { m_fRightScale = fRightScale; }

private:
    float m_fLeftScale = 0.5f;
    float m_fRightScale = 1.5f;
};
