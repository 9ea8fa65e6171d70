#include "TBFWEditorLib/graph/FWGlyphGraphBase.h"

constinit const FWRuntimeClass FWGlyphGraphBase::kRuntimeClass{"FWGlyphGraphBase", nullptr, &FWGlyph::kRuntimeClass};

const char* FWGlyphGraphBase::GetDialogName() const
{
    return "FWDialogGraph";
}

void FWGlyphGraphBase::MoveBy(int dx, int dy)
{
    const VRect rect = GetRect();
    SetRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}
