#pragma once

#include "scene/world/CHCSceneHost.h"

class CHCGame;
class CHCWorld;

/// The game as one stage sees it. The game outlives it; the world is named once it exists.
class CHCGameSceneHost final : public CHCSceneHost {
public:
    explicit CHCGameSceneHost(CHCGame& game) : m_game(game) {}

    /// Whose scenery the game's shadows fall on.
    void SetWorld(const CHCWorld* pWorld) { m_pWorld = pWorld; }

    V3DEngine* GetV3DEngine() const override;
    V3DDevice* GetV3DDevice() const override;
    V3DCamera* GetV3DCamera() const override;
    V3DViewport* GetV3DViewport() const override;
    V3DLight* GetDirLight() const override;

    /// Where she stands now is also where she returns to after a run.
    bool PlaceDancers(const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp) override;

    bool RenderShadows(V3DViewport* pViewport, V3DTerrain2* pTerrain, const V3DVECTOR3& vLightDir) override;
    CHCSpotProjector* GetSpotProjector() const override;
    V3DTextureProxy* GetScreenTexture() const override;
    float GetSpectrumValue(float fFrequency) const override;
    VLogFile* GetLog() const override;

private:
    CHCGame& m_game;
    const CHCWorld* m_pWorld = nullptr;
};
