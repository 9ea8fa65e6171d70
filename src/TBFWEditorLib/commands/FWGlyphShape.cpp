#include "TBFWEditorLib/commands/FWGlyphShape.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"

FWGlyphShape::FWGlyphShape(const FWGlyph& glyph)
    : m_dAngle(glyph.GetAngle()), m_rect(glyph.GetRect()), m_centre(glyph.GetCenter())
{
    if (const auto* const pCurve = dynamic_cast<const FWGlyphBezier*>(&glyph)) {
        m_aPoints = pCurve->GetPoints();
        m_aModes = pCurve->GetModes();
    } else if (const auto* const pPolygon = dynamic_cast<const FWGlyphPolygon*>(&glyph)) {
        m_aPoints = pPolygon->GetPoints();
    } else if (const auto* const pPoint = dynamic_cast<const FWGlyphFirework*>(&glyph)) {
        m_rect = pPoint->GetBoundingRect();
    } else if (dynamic_cast<const FWGlyphComposite*>(&glyph)) {
        for (FWGlyphPos position = glyph.GetHeadPosition(); position;)
            m_aMembers.emplace_back(*glyph.GetNext(position));
    }
}

void FWGlyphShape::ApplyTo(FWGlyph& glyph) const
{
    if (auto* const pCurve = dynamic_cast<FWGlyphBezier*>(&glyph)) {
        pCurve->SetAngle(m_dAngle);
        pCurve->SetShape(m_aPoints, m_aModes);
    } else if (auto* const pPolygon = dynamic_cast<FWGlyphPolygon*>(&glyph)) {
        pPolygon->SetAngle(m_dAngle);
        pPolygon->SetPoints(m_aPoints);
    } else if (auto* const pPoint = dynamic_cast<FWGlyphFirework*>(&glyph)) {
        pPoint->SetAngle(m_dAngle);
        pPoint->SetSquare(m_rect);
    } else if (auto* const pGroup = dynamic_cast<FWGlyphComposite*>(&glyph)) {
        FW_ASSERT(pGroup->GetCount() == static_cast<int>(m_aMembers.size()));
        auto member = m_aMembers.begin();
        for (FWGlyphPos position = pGroup->GetHeadPosition(); position && member != m_aMembers.end(); ++member)
            member->ApplyTo(*pGroup->GetNext(position));
        pGroup->RecalcLayout();
    } else if (dynamic_cast<FWGlyphText*>(&glyph)) {
        // A text only moves and turns; its corners follow its letters.
        glyph.SetAngle(m_dAngle);
        const FWPoint centre = glyph.GetCenter();
        if (!(centre == m_centre))
            glyph.MoveCenterTo(m_centre.x, m_centre.y);
    } else {
        glyph.SetRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
        glyph.SetAngle(m_dAngle);
    }
}
