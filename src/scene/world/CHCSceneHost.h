#pragma once

#include "foundation/math/V3DVector.h"

class CHCSpotProjector;
class V3DCamera;
class V3DDevice;
class V3DEngine;
class V3DLight;
class V3DTerrain2;
class V3DTextureProxy;
class V3DViewport;
class VLogFile;

/// All that the stage knows of the game and the program around it. The engine's objects outlive every world; the
/// rest may come and go between calls, and is then null, false or zero.
class CHCSceneHost {
public:
    virtual V3DEngine* GetV3DEngine() const = 0;
    /// Null while the game has none.
    virtual V3DDevice* GetV3DDevice() const = 0;
    /// The main camera, bound to the main viewport.
    virtual V3DCamera* GetV3DCamera() const = 0;
    virtual V3DViewport* GetV3DViewport() const = 0;
    /// The sun.
    virtual V3DLight* GetDirLight() const = 0;

    /// Stands the dancers there; false while there are none. Only the direction's x and z count.
    virtual bool PlaceDancers(const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp) = 0;

    /// Lets the game's shadows of this frame fall on the terrain, which may be null, along the light. False without
    /// a shadow render.
    virtual bool RenderShadows(V3DViewport* pViewport, V3DTerrain2* pTerrain, const V3DVECTOR3& vLightDir) = 0;
    /// Where spots queue their pools of light. Null without a shadow render.
    virtual CHCSpotProjector* GetSpotProjector() const = 0;

    /// The picture that the stage's screens show. Null without the screen pass.
    virtual V3DTextureProxy* GetScreenTexture() const = 0;

    /// Of the song that plays, at that frequency in Hz; 0 while none does.
    virtual float GetSpectrumValue(float fFrequency) const = 0;

    /// Where the stage writes its failures. Null means they are not written.
    virtual VLogFile* GetLog() const = 0;

protected:
    ~CHCSceneHost() = default;
};
