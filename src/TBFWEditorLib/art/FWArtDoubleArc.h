#pragma once

#include "TBFWEditorLib/art/FWArt.h"

/// Bulges the text, or pinches it for a negative coefficient, along arcs above and below its middle.
class FWArtDoubleArc : public FWArt {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    void Serialize(FWArchive& ar) override;
    std::unique_ptr<FWArt> Clone() const override;
    void Apply(CharOutline& outline) const override;
    void FillParams(FWPropertyRows& rows) const override;
    void TakeParams(const FWPropertyRows& rows) override;

    float GetCurvature() const { return m_fCurvature; }
    void SetCurvature(float fCurvature) { m_fCurvature = fCurvature; }

private:
    float m_fCurvature = 0.5f;
};
