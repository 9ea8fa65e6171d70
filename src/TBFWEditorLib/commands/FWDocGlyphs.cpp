#include "TBFWEditorLib/commands/FWDocGlyphs.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"

FWGlyphPos FWAddToDoc(FWDoc& doc, std::unique_ptr<FWGlyph> pGlyph)
{
    const FWGlyphPos position = doc.GetGlyphList().AddTail(std::move(pGlyph));
    doc.AddGlyphQuota();
    return position;
}

std::unique_ptr<FWGlyph> FWTakeFromDoc(FWDoc& doc, const FWGlyph& glyph)
{
    const FWGlyphPos position = doc.GetGlyphList().Find(&glyph);
    FW_ASSERT(position != nullptr);
    doc.RemoveGlyphQuota(position);
    return doc.GetGlyphList().RemoveAt(position);
}
