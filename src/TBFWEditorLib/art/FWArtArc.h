#pragma once

#include "TBFWEditorLib/art/FWArt.h"

/// Lays the text on a circular arc through its two ends, opening by the angle; a negative angle
/// bends it the other way.
class FWArtArc : public FWArt {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    void Serialize(FWArchive& ar) override;
    std::unique_ptr<FWArt> Clone() const override;
    void Apply(CharOutline& outline) const override;
    void FillParams(FWPropertyRows& rows) const override;
    void TakeParams(const FWPropertyRows& rows) override;

    int GetAngle() const { return m_iAngle; }
    void SetAngle(int iAngle) { m_iAngle = iAngle; }

private:
    int m_iAngle = 45; ///< degrees
};
