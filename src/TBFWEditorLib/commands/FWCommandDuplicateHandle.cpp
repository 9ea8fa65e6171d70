#include "TBFWEditorLib/commands/FWCommandDuplicateHandle.h"

#include "TBFWEditorLib/glyphs/FWGlyph.h"

FWCommandDuplicateHandle::FWCommandDuplicateHandle(FWGlyph& glyph, int handle)
    : FWCommandShape(glyph, FWGlyphShape(glyph)), m_iHandle(handle)
{
}

void FWCommandDuplicateHandle::Change()
{
    GetGlyph().AddHandleBeside(m_iHandle);
}
