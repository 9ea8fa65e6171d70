/*
 * Answers a stage's requests from the game's own objects. These are looked up on the game at each
 * call and not kept, so a part that appears or goes away later is noticed. Where there is no
 * shadow pass, screen pass or music, the answer is null, false or zero. Only the world is
 * remembered here, for RenderShadows to find the scenery.
 */
#include "game/world/CHCGameSceneHost.h"

#include "chart/song/CHLBackMusic.h"
#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "foundation/log/ClientLog.h"
#include "game/CHCGame.h"
#include "game/passes/CHCScreenRender.h"
#include "game/passes/CHCShadowRender.h"
#include "game/player/CHCPlayer.h"
#include "game/player/CHLPlayData.h"
#include "game/world/CHCShadowGridReceivers.h"
#include "game/world/CHCTerrainReceiver.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/world/CHCWorld.h"
#include "sound/stream/VMSoundStream.h"

#include <optional>

V3DEngine* CHCGameSceneHost::GetV3DEngine() const
{
    return m_game.GetV3DEngine();
}

V3DDevice* CHCGameSceneHost::GetV3DDevice() const
{
    return m_game.GetV3DDevice();
}

V3DCamera* CHCGameSceneHost::GetV3DCamera() const
{
    V3DCameraBase* pCamera = m_game.GetV3DViewport()->GetCamera();
    // The viewport gives a base pointer, so the class id is compared before the cast. A camera of
    // another class counts as none.
    return pCamera && pCamera->GetClassID() == V3DClassID::Camera ? static_cast<V3DCamera*>(pCamera) : nullptr;
}

V3DViewport* CHCGameSceneHost::GetV3DViewport() const
{
    return m_game.GetV3DViewport();
}

V3DLight* CHCGameSceneHost::GetDirLight() const
{
    return m_game.GetDirLight();
}

bool CHCGameSceneHost::PlaceDancers(const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp)
{
    // A direction shorter than this counts as none: she is moved but keeps the facing she had, and
    // the result is still true.
    constexpr float kShortestFacing = 1e-6f;
    CHCPlayer* pPlayer = m_game.GetPlayer();
    // A refused position ends the call before her facing or her start position changes.
    if (!pPlayer || !pPlayer->SetPos(vPos))
        return false;
    // A record that points straight up or down has no bearing, and would leave her frame without axes.
    if (vDir.Magnitude() >= kShortestFacing)
        pPlayer->SetDirAndUp(vDir, vUp);
    // Or a run would pull her back to where she stood before.
    if (CHLPlayData* pData = pPlayer->GetPlayData())
        pData->SetStartPos(pPlayer->GetPos());
    return true;
}

bool CHCGameSceneHost::RenderShadows(V3DViewport* pViewport, V3DTerrain2* pTerrain, const V3DVECTOR3& vLightDir)
{
    CHCShadowRender* pShadows = m_game.GetShadowRender();
    if (!pShadows)
        return false;

    // Both receivers live in this stack frame, and each is made only if there is something for it
    // to wrap; a missing one is passed on as null. They have to be declared out here, not inside
    // the ifs, to last through Render.
    std::optional<CHCTerrainReceiver> ground;
    if (pTerrain)
        ground.emplace(*pTerrain);
    std::optional<CHCShadowGridReceivers> scenery;
    // Until SetWorld has named a world there is no scenery, and shadows can fall on the terrain
    // alone.
    const CHCOrnamentMan* pOrnaments = m_pWorld ? m_pWorld->GetOrnamentMan() : nullptr;
    if (pOrnaments && pOrnaments->UsesShadowGrid() && pOrnaments->GetShadowGrid())
        scenery.emplace(*pOrnaments->GetShadowGrid());

    pShadows->SetReceivers(ground ? &*ground : nullptr, scenery ? &*scenery : nullptr);
    pShadows->Render(pViewport, vLightDir);
    // The receivers last only for this pass.
    pShadows->SetReceivers(nullptr, nullptr);
    return true;
}

CHCSpotProjector* CHCGameSceneHost::GetSpotProjector() const
{
    // The shadow pass is also the projector of spots, so without it there is none.
    return m_game.GetShadowRender();
}

V3DTextureProxy* CHCGameSceneHost::GetScreenTexture() const
{
    // Bound even while the pass is off, so that the screens show its picture once it is on.
    CHCScreenRender* pScreens = m_game.GetScreenRender();
    return pScreens ? &pScreens->GetScreenTexture() : nullptr;
}

float CHCGameSceneHost::GetSpectrumValue(float fFrequency) const
{
    const CHLBackMusic* pMusic = m_game.GetBackMusic();
    const VMSoundStream* pStream = pMusic ? pMusic->GetStream() : nullptr;
    // Reads 0 when there is no music, or music without a stream.
    return pStream ? pStream->GetSpectrumValue(fFrequency) : 0;
}

VLogFile* CHCGameSceneHost::GetLog() const
{
    return &GetClientLog();
}
