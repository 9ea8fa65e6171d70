#include "TBFWEditorLib/commands/FWCommandRotate.h"

#include "TBFWEditorLib/glyphs/FWGlyph.h"

FWCommandRotate::FWCommandRotate(FWGlyph& glyph, double newAngle, double oldAngle)
    : m_glyph(glyph), m_dNewAngle(newAngle), m_dOldAngle(oldAngle)
{
}

void FWCommandRotate::Execute()
{
    TurnTo(m_dNewAngle);
}

void FWCommandRotate::Undo()
{
    TurnTo(m_dOldAngle);
}

void FWCommandRotate::TurnTo(double angle) const
{
    m_glyph.SetAngle(angle);
    m_glyph.BuildFillMesh();
}
