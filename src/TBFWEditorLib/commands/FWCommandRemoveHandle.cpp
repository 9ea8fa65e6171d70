#include "TBFWEditorLib/commands/FWCommandRemoveHandle.h"

#include "TBFWEditorLib/glyphs/FWGlyph.h"

FWCommandRemoveHandle::FWCommandRemoveHandle(FWGlyph& glyph, int handle)
    : FWCommandShape(glyph, FWGlyphShape(glyph)), m_iHandle(handle)
{
}

void FWCommandRemoveHandle::Change()
{
    VList2<FWPoint> removed;
    GetGlyph().RemoveHandle(m_iHandle, removed);
}
