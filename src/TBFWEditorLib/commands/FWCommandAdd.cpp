#include "TBFWEditorLib/commands/FWCommandAdd.h"

namespace {

FWGlyphChain ChainOf(std::unique_ptr<FWGlyph> pGlyph)
{
    FWGlyphChain chain;
    chain.AddTail(std::move(pGlyph));
    return chain;
}

} // namespace

FWCommandAdd::FWCommandAdd(FWDoc& doc, std::unique_ptr<FWGlyph> pGlyph)
    : m_doc(doc), m_glyphs(ChainOf(std::move(pGlyph)))
{
}

FWCommandAdd::FWCommandAdd(FWDoc& doc, FWGlyphChain glyphs) : m_doc(doc), m_glyphs(std::move(glyphs)) {}

void FWCommandAdd::Execute()
{
    m_glyphs.PutIn(m_doc, false);
}

void FWCommandAdd::Undo()
{
    m_glyphs.TakeOut(m_doc);
}
