#include "TBFWEditorLib/commands/FWCommandSetHandleMode.h"

#include "TBFWEditorLib/graph/FWGlyphBezier.h"

FWCommandSetHandleMode::FWCommandSetHandleMode(FWGlyphBezier& curve, int handle, int mode)
    : FWCommandShape(curve, FWGlyphShape(curve)), m_curve(curve), m_iHandle(handle), m_iMode(mode)
{
}

void FWCommandSetHandleMode::Change()
{
    if (m_iHandle <= 0)
        m_curve.SetAllModes(m_iMode);
    else
        m_curve.SetMode(m_iHandle, m_iMode);
}
