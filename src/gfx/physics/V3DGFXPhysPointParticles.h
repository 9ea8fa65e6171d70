#pragma once

#include "gfx/physics/V3DGFXPhysAttacher.h"

/// Draws each particle of its fluid as a point sprite in the key point's colour.
class V3DGFXPhysPointParticles : public V3DGFXPhysAttacher {
public:
    struct Point {
        V3DVECTOR3 pos;
        V3DCOLOR diffuse = kColorWhite;
    };

    enum PropertyId : int { kPointSize = 100, kScaleA, kScaleB, kScaleC, kIsFade, kFadeTime };

    explicit V3DGFXPhysPointParticles(V3DGFXEx* pOwner) : V3DGFXPhysAttacher(pOwner, GfxElementType::PhysPointParticles)
    {
    }

    void Fields(Record& record) override;
    void Properties(GfxPropertyAccess& access) override;
    std::unique_ptr<V3DGFXElement> Clone(V3DGFXEx* pOwner) const override;

    bool Start() override;
    bool Render(V3DViewport* pViewport) override;
    int GetVertexCount() const override;
    int FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport) override;
    GfxPointSpriteParams GetPointSpriteParams() const override { return m_sprite; }

private:
    /// 0 to 1, by the seconds that a particle has left.
    float FadeAt(float fLifeLeft, float fLifetime) const;

    bool m_bFade = false; ///< in after its birth and out before its end
    float m_fFadeTime = 1;
    GfxPointSpriteParams m_sprite{1, 1, 1, 10};
};
