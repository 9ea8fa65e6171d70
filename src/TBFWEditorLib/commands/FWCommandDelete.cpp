#include "TBFWEditorLib/commands/FWCommandDelete.h"

FWCommandDelete::FWCommandDelete(FWDoc& doc) : m_doc(doc), m_glyphs(doc) {}

void FWCommandDelete::Execute()
{
    m_glyphs.TakeOut(m_doc);
}

void FWCommandDelete::Undo()
{
    m_glyphs.PutIn(m_doc, true);
}
