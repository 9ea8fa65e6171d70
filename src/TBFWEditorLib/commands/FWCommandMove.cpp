#include "TBFWEditorLib/commands/FWCommandMove.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/glyphs/FWGlyph.h"

FWCommandMove::FWCommandMove(std::vector<FWGlyph*> glyphs, std::vector<FWPoint> oldCentres,
                             std::vector<FWPoint> newCentres)
    : m_aGlyphs(std::move(glyphs)), m_aOldCentres(std::move(oldCentres)), m_aNewCentres(std::move(newCentres))
{
    FW_ASSERT(m_aOldCentres.size() == m_aGlyphs.size() && m_aNewCentres.size() == m_aGlyphs.size());
}

void FWCommandMove::Execute()
{
    MoveTo(m_aNewCentres);
}

void FWCommandMove::Undo()
{
    MoveTo(m_aOldCentres);
}

void FWCommandMove::MoveTo(const std::vector<FWPoint>& centres) const
{
    for (std::size_t i = 0; i < m_aGlyphs.size(); ++i) {
        m_aGlyphs[i]->MoveCenterTo(centres[i].x, centres[i].y);
        m_aGlyphs[i]->BuildFillMesh();
    }
}
