#pragma once

#include "TBFWEditorLib/art/FWArt.h"

/// Slants the letters: every point rises by the tangent of the angle times its x.
class FWArtTilt : public FWArtStyle<FWArtTilt> {
public:
    static const FWRuntimeClass kRuntimeClass;

    void Serialize(FWArchive& ar) override;
    void Apply(CharOutline& outline) const override;
    void FillParams(FWPropertyRows& rows) const override;
    void TakeParams(const FWPropertyRows& rows) override;

    int GetAngle() const { return m_iAngle; }
    void SetAngle(int iAngle) { m_iAngle = iAngle; }

private:
    int m_iAngle = 30; ///< degrees
};
