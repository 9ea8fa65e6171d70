#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/physics/V3DGFXPhysAttacher.h"

/// Draws each particle of its fluid as a point sprite in the key point's colour.
class V3DGFXPhysPointParticles : public GfxElementOf<V3DGFXPhysPointParticles, V3DGFXPhysAttacher> {
public:
    struct Point {
        V3DVECTOR3 pos;
        V3DCOLOR diffuse = kColorWhite;
    };

    enum PropertyId : int { kPointSize = 100, kScaleA, kScaleB, kScaleC, kIsFade, kFadeTime };

    explicit V3DGFXPhysPointParticles(V3DGFXEx* pOwner) : GfxElementOf(pOwner, GfxElementType::PhysPointParticles) {}

    bool Start() override;
    bool Render(V3DViewport* pViewport) override;
    int GetVertexCount() const override;
    int FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport) override;
    GfxPointSpriteParams GetPointSpriteParams() const override { return m_look; }

private:
    friend GfxElementOf;

    struct Look : GfxPointSpriteParams {
        bool bFade = false; ///< in after its birth and out before its end
        float fFadeTime = 1;
    };
    using Row = GfxRow<V3DGFXPhysPointParticles, Look>;
    static std::span<const Row> Rows();

    /// 0 to 1, by the seconds that a particle has left.
    float FadeAt(float fLifeLeft, float fLifetime) const;

    Look m_look{{1, 1, 1, 10}};

    static constexpr auto kValues = &V3DGFXPhysPointParticles::m_look;
};
