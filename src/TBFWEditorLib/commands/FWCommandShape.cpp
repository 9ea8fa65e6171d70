#include "TBFWEditorLib/commands/FWCommandShape.h"

#include "TBFWEditorLib/glyphs/FWGlyph.h"

FWCommandShape::FWCommandShape(FWGlyph& glyph, const FWGlyphShape& before) : m_glyph(glyph), m_before(before) {}

void FWCommandShape::Execute()
{
    if (m_after) {
        m_after->ApplyTo(m_glyph);
    } else {
        Change();
        m_after.emplace(m_glyph);
    }
    m_glyph.BuildFillMesh();
}

void FWCommandShape::Undo()
{
    m_before.ApplyTo(m_glyph);
    m_glyph.BuildFillMesh();
}
