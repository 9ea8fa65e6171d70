#pragma once

#include "foundation/math/V3DAABB.h"
#include "foundation/math/V3DColor.h"

class V3DSkinModel;
class V3DTexture;
class V3DViewport;

/// Something that throws a shadow in this frame.
struct CHCShadowCaster {
    /// Draws the model into the shadow map.
    using DrawCallback = bool (*)(V3DViewport*, V3DSkinModel*);

    enum Receiver : int { kOnTerrain = 1, kOnSceneMeshes = 2, kOnEverything = -1 };

    V3DVECTOR3 vCenter;
    V3DAABB box;
    int iReceivers = kOnEverything;
    DrawCallback pfnDraw = nullptr; ///< without it, or without a model, there is no shadow
    V3DSkinModel* pModel = nullptr;
    bool bSimple = false; ///< a blot in place of the model's outline
};

/// The light that a spot throws around a caster.
struct CHCSpotBeam {
    V3DVECTOR3 vDir;
    V3DCOLOR color = kColorWhite;
    V3DTexture* pTexture = nullptr;
};

/// Whoever draws the pools of light. What is queued must live until the end of the frame.
class CHCSpotProjector {
public:
    virtual bool AddSpotShadowCaster(const CHCShadowCaster& caster, const CHCSpotBeam& beam) = 0;

protected:
    ~CHCSpotProjector() = default;
};
