#pragma once

#include "gfx/particles/emitters/V3DGFXAreaEmitter.h"

/// Particles from its surface fly inward. It can also walk its circles of latitude in even steps, from pole to pole.
class V3DGFXEllipsoidEmitter : public V3DGFXAreaEmitter {
public:
    void Fields(Record& record) override;
    void Properties(GfxPropertyAccess& access) override;
    /// Its own before the size of its area.
    void ListProperties(GfxPropertyList& list) const override;
    std::unique_ptr<V3DGFXEmitter> Clone() const override { return std::make_unique<V3DGFXEllipsoidEmitter>(*this); }
    void Reset() override;

private:
    using Row = GfxRow<V3DGFXEllipsoidEmitter, V3DGFXEllipsoidEmitter>;
    static std::span<const Row> Rows();

    void PlaceParticle(GFX_PARTICLE& particle) override;
    V3DVECTOR3 PickPoint() override;
    void AdvanceWalk();
    void KeepSegmentsPositive();

    bool m_bAvgGen = false;
    int m_iAlphaSeg = 10; ///< steps around
    int m_iBetaSeg = 10;  ///< steps from pole to pole
    float m_fAlpha = 0;
    float m_fBeta = 0;
};
