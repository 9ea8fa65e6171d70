#pragma once

#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "foundation/math/V3DMatrix.h"

class FWCommandList;
class FWGlyphList;

/// A composition: the glyphs of a board, the launch stage that carries them up, where both stand in the world, and
/// the particles and sounds that each glyph's firework costs. The glyph list is lent; the launch glyph is its own.
/// The two lists of costs have an entry for each glyph, in the list's order, and each total is the sum of its list.
class FWDoc {
public:
    /// Identity matrices, no quotas, and a launch glyph whose firework is the first launch assembly.
    explicit FWDoc(FWGlyphList& glyphs);
    FWDoc(const FWDoc&) = delete;
    FWDoc& operator=(const FWDoc&) = delete;
    virtual ~FWDoc();

    FWGlyphList& GetGlyphList() const { return m_glyphs; }
    FWGlyph& GetLaunchGlyph() const { return *m_pLaunchGlyph; }
    /// The launch glyph takes what the other document's holds, and stays the object that callers hold.
    void TakeLaunchGlyph(FWDoc& other) { m_pLaunchGlyph->TakeStored(*other.m_pLaunchGlyph); }

    const V3DMATRIX4& GetLaunchMatrix() const { return m_matLaunch; }
    void SetLaunchMatrix(const V3DMATRIX4& matrix) { m_matLaunch = matrix; }
    const V3DMATRIX4& GetWorldMatrix() const { return m_matWorld; }
    void SetWorldMatrix(const V3DMATRIX4& matrix) { m_matWorld = matrix; }

    int GetParticleQuota() const { return m_iParticleQuota; }
    void SetParticleQuota(int quota) { m_iParticleQuota = quota; }
    int GetSoundQuota() const { return m_iSoundQuota; }
    void SetSoundQuota(int quota) { m_iSoundQuota = quota; }
    int GetParticleTotal() const { return m_iParticleTotal; }
    int GetSoundTotal() const { return m_iSoundTotal; }

    /// Books the costs of the glyph that was just added at the end of the list.
    void AddGlyphQuota();
    /// Before the glyph at the position leaves the list.
    void RemoveGlyphQuota(FWGlyphPos position);
    /// After the glyph's firework changed; nothing for a glyph that is not in the list.
    void UpdateGlyphQuota(const FWGlyph& glyph);
    /// Books every glyph anew, after the list was replaced.
    void ResetGlyphQuotas();

    /// Every change to the composition goes through it, to be undone and redone.
    FWCommandList& GetCommandList() const { return *m_pCommandList; }

private:
    /// A glyph's place in the glyph list and the matching entries of the two lists of costs.
    struct CostEntries {
        FWGlyphPos glyph;
        VList2<int>::Position particles;
        VList2<int>::Position sounds;
    };

    /// Appends the glyph's costs to the lists and the totals.
    void Book(const FWGlyph& glyph);
    /// Walks the three lists together to the glyph; the glyph's place is null when the list does not hold it.
    CostEntries FindCosts(const FWGlyph* pGlyph) const;

    FWGlyphList& m_glyphs;
    std::unique_ptr<FWGlyphFirework> m_pLaunchGlyph;
    V3DMATRIX4 m_matLaunch = g_matIdentity;
    V3DMATRIX4 m_matWorld = g_matIdentity;
    int m_iParticleQuota = 0;
    int m_iParticleTotal = 0;
    int m_iSoundQuota = 0;
    int m_iSoundTotal = 0;
    VList2<int> m_aParticles;
    VList2<int> m_aSounds;
    /// Last, so that the commands, with the glyphs they hold, go before the rest.
    std::unique_ptr<FWCommandList> m_pCommandList;
};
