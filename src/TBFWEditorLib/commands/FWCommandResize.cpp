#include "TBFWEditorLib/commands/FWCommandResize.h"

#include "TBFWEditorLib/glyphs/FWGlyph.h"

FWCommandResize::FWCommandResize(FWGlyph& glyph, const VRect& newRect)
    : FWCommandShape(glyph, FWGlyphShape(glyph)), m_newRect(newRect)
{
}

void FWCommandResize::Change()
{
    GetGlyph().SetRect(m_newRect.left, m_newRect.top, m_newRect.right, m_newRect.bottom);
}
