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

FWDoc::~FWDoc() = default;

void FWDoc::AddGlyphQuota()
{
    const FWGlyph& glyph = *m_glyphs.GetGlyphs().GetTail();
    const int particles = glyph.GetParticleCount();
    const int sounds = glyph.GetSoundCount();
    m_aParticles.AddTail(particles);
    m_iParticleTotal += particles;
    m_aSounds.AddTail(sounds);
    m_iSoundTotal += sounds;
}

void FWDoc::RemoveGlyphQuota(FWGlyphPos position)
{
    FWGlyphPos pos1 = m_glyphs.GetGlyphs().GetHeadPosition();
    VList2<int>::Position pos2 = m_aParticles.GetHeadPosition();
    VList2<int>::Position pos3 = m_aSounds.GetHeadPosition();
    while (pos1 && pos2 && pos3 && pos1 != position) {
        pos1 = pos1->pNext;
        pos2 = pos2->pNext;
        pos3 = pos3->pNext;
    }
    FW_ASSERT(pos1 && pos2 && pos3);
    m_iParticleTotal -= m_aParticles.RemoveAt(pos2);
    m_iSoundTotal -= m_aSounds.RemoveAt(pos3);
}

void FWDoc::UpdateGlyphQuota(const FWGlyph& glyph)
{
    FWGlyphPos pos1 = m_glyphs.GetGlyphs().GetHeadPosition();
    VList2<int>::Position pos2 = m_aParticles.GetHeadPosition();
    VList2<int>::Position pos3 = m_aSounds.GetHeadPosition();
    while (pos1 && pos1->data.get() != &glyph) {
        pos1 = pos1->pNext;
        pos2 = pos2 ? pos2->pNext : nullptr;
        pos3 = pos3 ? pos3->pNext : nullptr;
    }
    if (!pos1)
        return;
    FW_ASSERT(pos1 && pos2 && pos3);
    const int particles = glyph.GetParticleCount();
    const int sounds = glyph.GetSoundCount();
    m_iParticleTotal += particles - std::exchange(pos2->data, particles);
    m_iSoundTotal += sounds - std::exchange(pos3->data, sounds);
}

void FWDoc::ResetGlyphQuotas()
{
    m_aParticles.RemoveAll();
    m_aSounds.RemoveAll();
    m_iParticleTotal = 0;
    m_iSoundTotal = 0;
    for (const std::unique_ptr<FWGlyph>& pGlyph : m_glyphs.GetGlyphs()) {
        const int particles = pGlyph->GetParticleCount();
        const int sounds = pGlyph->GetSoundCount();
        m_aParticles.AddTail(particles);
        m_iParticleTotal += particles;
        m_aSounds.AddTail(sounds);
        m_iSoundTotal += sounds;
    }
}
