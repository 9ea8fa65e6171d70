#pragma once

#include "TBFWEditorLib/art/FWArt.h"

struct FWArtTiltSettings {
    int iAngle; ///< degrees
};

/// Slants the letters: every point rises by the tangent of the angle times its x.
class FWArtTilt : public FWArtStyle<FWArtTilt, FWArtTiltSettings> {
public:
    static const FWRuntimeClass kRuntimeClass;
    static const FWSettingTable<FWArtTiltSettings> kSettings;

    void Apply(CharOutline& outline) const override;

    int GetAngle() const { return m_settings.iAngle; }
    void SetAngle(int iAngle) { m_settings.iAngle = iAngle; }
};
