#pragma once

#include "TBFWEditorLib/art/FWArt.h"

/// Bulges the text, or pinches it for a negative coefficient, along arcs above and below its middle.
class FWArtDoubleArc : public FWArtStyle<FWArtDoubleArc> {
public:
    static const FWRuntimeClass kRuntimeClass;

    void Serialize(FWArchive& ar) override;
    void Apply(CharOutline& outline) const override;
    void FillParams(FWPropertyRows& rows) const override;
    void TakeParams(const FWPropertyRows& rows) override;

    float GetCurvature() const { return m_fCurvature; }
    void SetCurvature(float fCurvature) { m_fCurvature = fCurvature; }

private:
    float m_fCurvature = 0.5f;
};
