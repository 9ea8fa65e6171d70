#pragma once

#include "engine/texture/V3DTexturePtr.h"
#include "scene/spots/CHCShadowCaster.h"

class V3DTextureMan;

/// A stage spotlight: it throws a pool of light around its target, and may light one model that stands there.
class CHCSpotCtrl {
public:
    /// Whether the texture loaded.
    bool Init(V3DTextureMan& textures, const V3DVECTOR3& vPos, const CHCShadowCaster& target, V3DCOLOR color,
              const char* szTexture);
    void Release() { m_pTexture.reset(); }

    /// Only the extents of the box count. The model may be null.
    void SetTarget(const V3DVECTOR3& vTarget, const V3DAABB& box, V3DSkinModel* pModel);
    void SetColor(V3DCOLOR color) { m_color = color; }

    /// Queues the pool for this frame, and turns on the model's point light. False without a projector.
    bool Render(CHCSpotProjector* pProjector);

private:
    void LightModel(const V3DVECTOR3& vDir) const;

    V3DVECTOR3 m_vPos;
    CHCShadowCaster m_target;
    V3DCOLOR m_color = 0;
    V3DTexturePtr m_pTexture;
};
