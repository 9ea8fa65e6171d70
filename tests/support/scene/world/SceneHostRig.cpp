/*
 * Answers the stage from what the test has set, and notes the latest request that was granted.
 */
#include "support/scene/world/SceneHostRig.h"

SceneHostRig::SceneHostRig(EngineRig& rig) : m_rig(rig)
{
    log.Open("Scene.log", "Stage log");
}

bool SceneHostRig::PlaceDancers(const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp)
{
    if (!bHasDancers)
        return false;
    dancers = Placement{vPos, vDir, vUp};
    return true;
}

bool SceneHostRig::RenderShadows(V3DViewport* pViewport, V3DTerrain2* pTerrain, const V3DVECTOR3& vLightDir)
{
    // A refused pass is not counted, and the last one noted stays.
    if (!pSpotProjector)
        return false;
    lastShadows = ShadowPass{pViewport, pTerrain, vLightDir};
    ++iShadowPasses;
    return true;
}
