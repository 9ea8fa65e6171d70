#pragma once

#include "TBFWEditorLib/art/FWArt.h"

struct FWArtArcSettings {
    int iAngle; ///< degrees
};

/// Lays the text on a circular arc through its two ends, opening by the angle; a negative angle
/// bends it the other way.
class FWArtArc : public FWArtStyle<FWArtArc, FWArtArcSettings> {
public:
    static const FWRuntimeClass kRuntimeClass;
    static const FWSettingTable<FWArtArcSettings> kSettings;

    void Apply(CharOutline& outline) const override;

    int GetAngle() const { return m_settings.iAngle; }
    void SetAngle(int iAngle) { m_settings.iAngle = iAngle; }
};
