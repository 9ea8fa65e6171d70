#include "TBFWEditorLib/commands/FWCommandMoveHandle.h"

#include "TBFWEditorLib/glyphs/FWGlyph.h"

FWCommandMoveHandle::FWCommandMoveHandle(FWGlyph& glyph, int handle, const FWPoint& newPoint,
                                         const FWGlyphShape& before)
    : FWCommandShape(glyph, before), m_iHandle(handle), m_newPoint(newPoint)
{
}

void FWCommandMoveHandle::Change()
{
    GetGlyph().MoveHandle(m_iHandle, m_newPoint.x, m_newPoint.y);
}
