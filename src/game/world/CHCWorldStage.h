#pragma once

#include "game/CHCStage.h"
#include "game/world/CHCGameSceneHost.h"
#include "scene/world/CHCWorld.h"

class CHCGame;

/// A world read from its files, as the game's stage. The game outlives it.
class CHCWorldStage final : public CHCStage {
public:
    explicit CHCWorldStage(CHCGame& game);
    ~CHCWorldStage() override;

    /// The scene file of the world. A failure leaves nothing of it.
    bool Load(const char* szPath);

    CHCWorld& GetWorld() { return m_world; }

    void InitPlayerPos(CHCPlayer& player) override;
    void Tick(std::uint32_t dwDeltaTime, float fTimeOfDay) override;
    void UpdateLights(std::uint32_t dwDeltaTime, float fTimeOfDay, const V3DVECTOR3& vCameraPos) override;
    void UpdateSkinModelLight(V3DSkinModel& model) override;
    void Render(V3DViewport* pViewport) override;
    void RenderShadows(V3DViewport* pViewport) override;
    bool IsUnderWater(const V3DVECTOR3& vPos) const override;
    std::optional<V3DVECTOR3> RayTrace(const V3DVECTOR3& vStart, const V3DVECTOR3& vDelta) const override;
    void PlayScriptGfx(const char* szName, bool bOn, int iFadeTime) override;
    bool PlayCameraRoute(const char* szName, int iLoopMode) override;
    void StopCameraRoute() override;

private:
    CHCGameSceneHost m_host;
    CHCWorld m_world;
};
