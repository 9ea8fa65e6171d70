#pragma once

#include "foundation/log/VLogFile.h"
#include "scene/world/CHCSceneHost.h"
#include "support/engine/EngineRig.h"

#include <functional>
#include <optional>

/// The game as the stage sees it, over an off-screen engine. It keeps the stage's log in "Logs\Scene.log", and
/// notes what the stage asks of the game. Make it after the program folder and the engine.
class SceneHostRig : public CHCSceneHost {
public:
    struct Placement {
        V3DVECTOR3 vPos;
        V3DVECTOR3 vDir;
        V3DVECTOR3 vUp;
    };

    struct ShadowPass {
        V3DViewport* pViewport;
        V3DTerrain2* pTerrain;
        V3DVECTOR3 vLightDir;
    };

    explicit SceneHostRig(EngineRig& rig);
    ~SceneHostRig() { log.Close(); }

    V3DEngine* GetV3DEngine() const override { return &m_rig.engine; }
    V3DDevice* GetV3DDevice() const override { return bHasDevice ? &m_rig.Device() : nullptr; }
    V3DCamera* GetV3DCamera() const override { return &m_rig.camera; }
    V3DViewport* GetV3DViewport() const override { return &m_rig.viewport; }
    V3DLight* GetDirLight() const override { return m_rig.light.get(); }

    bool PlaceDancers(const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp) override;
    bool RenderShadows(V3DViewport* pViewport, V3DTerrain2* pTerrain, const V3DVECTOR3& vLightDir) override;
    CHCSpotProjector* GetSpotProjector() const override { return pSpotProjector; }
    V3DTextureProxy* GetScreenTexture() const override { return pScreenTexture; }
    float GetSpectrumValue(float fFrequency) const override { return spectrum ? spectrum(fFrequency) : 0; }
    VLogFile* GetLog() const override { return bLogs ? &log : nullptr; }

    // What the game has.
    bool bHasDevice = true;
    bool bHasDancers = true;
    bool bLogs = true;
    /// The game's shadow render; without it there are no shadows.
    CHCSpotProjector* pSpotProjector = nullptr;
    V3DTextureProxy* pScreenTexture = nullptr;
    std::function<float(float)> spectrum;

    // What the stage did.
    std::optional<Placement> dancers;
    std::optional<ShadowPass> lastShadows;
    int iShadowPasses = 0;

    mutable VLogFile log;

private:
    EngineRig& m_rig;
};
