#pragma once

#include "foundation/text/VString.h"
#include "gfx/core/V3DGFXEx.h"
#include "scene/collision/ConvexBrush.h"
#include "scene/ornaments/GfxFade.h"

#include <memory>
#include <vector>

class CHCModel;
class V3DBoneScaleController;
class VM3DSoundBuffer;

/// A placed effect. Positions have the block's offsets in them.
struct GFXOBJ {
    VString strFile;
    V3DVECTOR3 vPos;
    V3DVECTOR3 vDir;
    V3DVECTOR3 vUp;
    float fScale = 1.0f;
    float fPlaySpeed = 1.0f;
    OrnamentMode mode = OrnamentMode::Always;
    float fAlpha = 1.0f;
    bool bDistanceCulled = true; ///< fades out far from the camera
    float fAlphaFactor = 1.0f;
    bool bLoaded = false; ///< stays set when loading failed, so that it is not tried again
    std::unique_ptr<V3DGFXEx> pEffect;
};

/// A placed composite model.
struct MODELOBJ {
    std::unique_ptr<CHCModel> pModel;                                 ///< null when it failed to load
    std::vector<std::unique_ptr<ConvexBrush>> aBrushes;               ///< from the model's hulls, in the world
    std::vector<std::unique_ptr<V3DBoneScaleController>> aBoneScales; ///< that the music drives
    V3DVECTOR3 vPos;
    V3DVECTOR3 vDir;
    V3DVECTOR3 vUp;
    VString strAction;
};

/// A placed 3D sound.
struct SOUNDOBJ {
    VString strPath; ///< "sfx\" and the stored name
    V3DVECTOR3 vPos;
    float fMinDist = 0;
    float fMaxDist = 0;
    OrnamentMode mode = OrnamentMode::Always;
    bool bLoaded = false;
    VM3DSoundBuffer* pSound = nullptr; ///< the sound manager's
};

/// An effect that scripts switch on and off by its name.
struct SCRIPTGFXOBJ {
    VString strName;
    VString strFile;
    V3DVECTOR3 vPos;
    V3DVECTOR3 vDir;
    V3DVECTOR3 vUp;
    bool bLoaded = false;
    std::unique_ptr<V3DGFXEx> pEffect;
};

/// What scripts last asked of the effects of a name.
struct PLAYREQ {
    int bPlay = 0;
    int iFadeTime = 0; ///< ms
};

/// A model that another thread loaded for a model object.
struct PENDINGMODEL {
    std::uint32_t dwID = 0;
    std::unique_ptr<CHCModel> pModel;
};
