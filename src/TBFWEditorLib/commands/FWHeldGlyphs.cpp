#include "TBFWEditorLib/commands/FWHeldGlyphs.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/commands/FWDocGlyphs.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"

FWHeldGlyphs::FWHeldGlyphs(FWGlyphChain glyphs)
{
    while (!glyphs.IsEmpty()) {
        std::unique_ptr<FWGlyph> pGlyph = glyphs.RemoveHead();
        FW_ASSERT(pGlyph);
        m_aGlyphs.push_back(pGlyph.get());
        m_aHeld.push_back(std::move(pGlyph));
    }
}

FWHeldGlyphs::FWHeldGlyphs(const FWDoc& doc)
{
    const FWGlyphList& list = doc.GetGlyphList();
    for (FWGlyphList::SelectionPos cursor = list.GetFirstSelected(); cursor;)
        m_aGlyphs.push_back(FWGlyphList::GetAt(list.GetNextSelected(cursor)));
}

void FWHeldGlyphs::PutIn(FWDoc& doc, bool select)
{
    for (std::unique_ptr<FWGlyph>& pGlyph : m_aHeld) {
        const FWGlyphPos position = FWAddToDoc(doc, std::move(pGlyph));
        if (select)
            doc.GetGlyphList().Select(position);
    }
    m_aHeld.clear();
}

void FWHeldGlyphs::TakeOut(FWDoc& doc)
{
    FW_ASSERT(m_aHeld.empty());
    for (const FWGlyph* pGlyph : m_aGlyphs)
        m_aHeld.push_back(FWTakeFromDoc(doc, *pGlyph));
}
