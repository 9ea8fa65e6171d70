#pragma once

#include "TBFWEditorLib/art/FWArt.h"

/// Lays the text on a circular arc through its two ends, opening by the angle; a negative angle
/// bends it the other way.
class FWArtArc : public FWArtStyle<FWArtArc> {
public:
    static const FWRuntimeClass kRuntimeClass;

    void Serialize(FWArchive& ar) override;
    void Apply(CharOutline& outline) const override;
    void FillParams(FWPropertyRows& rows) const override;
    void TakeParams(const FWPropertyRows& rows) override;

    int GetAngle() const { return m_iAngle; }
    void SetAngle(int iAngle) { m_iAngle = iAngle; }

private:
    int m_iAngle = 45; ///< degrees
};
