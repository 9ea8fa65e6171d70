#pragma once

#include "TBFWEditorLib/commands/FWCommand.h"

class FWGlyph;

/// Turns a glyph about its centre to a new angle, in radians.
class FWCommandRotate : public FWCommand {
public:
    FWCommandRotate(FWGlyph& glyph, double newAngle, double oldAngle);

    void Execute() override;
    void Undo() override;

private:
    void TurnTo(double angle) const;

    FWGlyph& m_glyph;
    double m_dNewAngle;
    double m_dOldAngle;
};
