#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/particles/GfxWithAffectors.h"
#include "gfx/physics/V3DGFXPhysAttacher.h"

/// What an element keeps of one particle of its fluid.
struct GFX_PHYS_PARTICLE {
    bool bAlive = false;
    float fAngle = 0;
    float fScale = 1;
    float fExtraScale = 0;
    float fAge = 0;
    V3DCOLOR color = kColorWhite;
    V3DVECTOR3 vPos;
    std::unique_ptr<V3DGFXElement> pDummy;
};

/// Draws each particle of its fluid as a quad, or as a copy of its dummy element. Its affectors are not stored.
class V3DGFXPhysParticles : public GfxElementOf<V3DGFXPhysParticles, GfxWithAffectors<V3DGFXPhysAttacher>> {
public:
    /// A fluid with more particles is not shown, and higher ids are passed over.
    static constexpr std::size_t kPoolSize = 1024;

    enum PropertyId : int {
        kFaceToView = 100,
        kScaleMax,
        kScaleMin,
        kRotMax,
        kRotMin,
        kColorMax,
        kColorMin,
        kParWidth,
        kParHeight
    };

    explicit V3DGFXPhysParticles(V3DGFXEx* pOwner) : GfxElementOf(pOwner, GfxElementType::PhysParticles) {}

    void Release() override;
    bool Start() override;
    bool Stop() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;

    bool Render(V3DViewport* pViewport) override;
    int GetVertexCount() const override;
    int FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport) override;

    /// By its id in the fluid.
    const GFX_PHYS_PARTICLE& GetParticle(std::size_t id) const { return m_aPool[id]; }

    /// For the statistics: the quads that all such elements have drawn so far.
    static std::int64_t GetDrawnCount() { return s_nDrawn; }

private:
    friend GfxElementOf;

    struct Look {
        float fWidth = 1; ///< half sides
        float fHeight = 1;
        float fScaleMax = 1;
        float fScaleMin = 1;
        float fRotMax = 0;
        float fRotMin = 0;
        V3DCOLOR colorMax = kColorWhite;
        V3DCOLOR colorMin = kColorWhite;
        bool bFaceToView = true;
    };

    /// Calls `visit(particle, index in the fluid)` for the living ones.
    template <class Visit>
    void ForEachParticle(Visit visit);
    void Spawn(GFX_PHYS_PARTICLE& particle);
    void Affect(GFX_PHYS_PARTICLE& particle, float fSeconds) const;

    static inline std::int64_t s_nDrawn = 0;

    using Row = GfxRow<V3DGFXPhysParticles, Look>;
    static std::span<const Row> Rows();

    Look m_look;
    bool m_bSlotOnScreen = true;
    std::vector<GFX_PHYS_PARTICLE> m_aPool{kPoolSize};

    static constexpr auto kValues = &V3DGFXPhysParticles::m_look;
};
