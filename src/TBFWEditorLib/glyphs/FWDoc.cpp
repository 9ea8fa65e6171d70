/*
 * Keeps the running particle and sound totals of a composition in step with its glyph list. The
 * costs sit in two lists matched to the glyphs by position alone, so adding, removing and
 * replacing glyphs must each be followed or preceded by the matching quota call. FindCosts does
 * the matching for removal and update, and Book does the appending for the rest.
 */
#include "TBFWEditorLib/glyphs/FWDoc.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/fireworks/FWFireworkLanch.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"

FWDoc::FWDoc(FWGlyphList& glyphs)
    : m_glyphs(glyphs), m_pLaunchGlyph(std::make_unique<FWGlyphFirework>()),
      m_pCommandList(std::make_unique<FWCommandList>())
{
    m_pLaunchGlyph->Attach(std::make_unique<FWFireworkLanch>(), {});
}

// Defined here because the owning pointer to FWCommandList needs the complete type to delete it.
FWDoc::~FWDoc() = default;

void FWDoc::AddGlyphQuota()
{
    // The list must not be empty, and the new glyph must be its tail, since Book appends at the
    // end of the cost lists.
    Book(*m_glyphs.GetGlyphs().GetTail());
}

void FWDoc::RemoveGlyphQuota(FWGlyphPos position)
{
    // The glyph must still be listed, or the search runs off the end and finds no entries to
    // remove.
    const auto [pos1, pos2, pos3] = FindCosts(position ? position->data.get() : nullptr);
    FW_ASSERT(pos1 && pos2 && pos3);
    m_iParticleTotal -= m_aParticles.RemoveAt(pos2);
    m_iSoundTotal -= m_aSounds.RemoveAt(pos3);
}

void FWDoc::UpdateGlyphQuota(const FWGlyph& glyph)
{
    const auto [pos1, pos2, pos3] = FindCosts(&glyph);
    if (!pos1)
        return;
    FW_ASSERT(pos1 && pos2 && pos3);
    const int particles = glyph.GetParticleCount();
    const int sounds = glyph.GetSoundCount();
    // Adds only the difference: a glyph that goes from 120 particles to 150 raises the total by
    // 30, and its entry becomes 150.
    m_iParticleTotal += particles - std::exchange(pos2->data, particles);
    m_iSoundTotal += sounds - std::exchange(pos3->data, sounds);
}

void FWDoc::ResetGlyphQuotas()
{
    // Lists and totals are cleared together, since Book adds to both.
    m_aParticles.RemoveAll();
    m_aSounds.RemoveAll();
    m_iParticleTotal = 0;
    m_iSoundTotal = 0;
    for (const std::unique_ptr<FWGlyph>& pGlyph : m_glyphs.GetGlyphs())
        Book(*pGlyph);
}

void FWDoc::Book(const FWGlyph& glyph)
{
    const int particles = glyph.GetParticleCount();
    const int sounds = glyph.GetSoundCount();
    m_aParticles.AddTail(particles);
    m_iParticleTotal += particles;
    m_aSounds.AddTail(sounds);
    m_iSoundTotal += sounds;
}

FWDoc::CostEntries FWDoc::FindCosts(const FWGlyph* pGlyph) const
{
    CostEntries entries{m_glyphs.GetGlyphs().GetHeadPosition(), m_aParticles.GetHeadPosition(),
                        m_aSounds.GetHeadPosition()};
    // The three positions advance in step, so the entries found have the same index as the glyph.
    // The null tests let a cost list be shorter than the glyph list.
    while (entries.glyph && entries.glyph->data.get() != pGlyph) {
        entries.glyph = entries.glyph->pNext;
        entries.particles = entries.particles ? entries.particles->pNext : nullptr;
        entries.sounds = entries.sounds ? entries.sounds->pNext : nullptr;
    }
    return entries;
}
