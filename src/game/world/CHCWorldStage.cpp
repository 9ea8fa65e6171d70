/*
 * Joins a world to the host through which it sees the game, and passes the stage's calls on to
 * that world. Lights, ornaments and water may be absent: updating the lights or playing an effect
 * then does nothing, and no point counts as under water.
 */
#include "game/world/CHCWorldStage.h"

#include "scene/lights/CHCSceneLights.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "terrain/water/V3DTerrainWater.h"

// The world is built on the host, so m_host has to stay declared before m_world: members are made
// in that order and destroyed in reverse.
CHCWorldStage::CHCWorldStage(CHCGame& game) : m_host(game), m_world(m_host)
{
    m_host.SetWorld(&m_world);
}

CHCWorldStage::~CHCWorldStage()
{
    m_world.Release();
}

bool CHCWorldStage::Load(const char* szPath)
{
    // After a failed Init no load is tried, and both failures end in the same Release.
    if (m_world.Init() && m_world.LoadWorld(szPath))
        return true;
    // Half a world would tick and draw all the same.
    m_world.Release();
    return false;
}

void CHCWorldStage::InitPlayerPos(CHCPlayer&)
{
    m_world.InitPlayerPos();
}

void CHCWorldStage::Tick(std::uint32_t dwDeltaTime, float fTimeOfDay)
{
    // Set before the tick, so that the tick already works with the new time of day.
    m_world.SetDayNight(fTimeOfDay);
    m_world.Tick(static_cast<int>(dwDeltaTime));
}

void CHCWorldStage::UpdateLights(std::uint32_t dwDeltaTime, float fTimeOfDay, const V3DVECTOR3& vCameraPos)
{
    if (CHCSceneLights* pLights = m_world.GetSceneLights())
        pLights->Update(static_cast<int>(dwDeltaTime), fTimeOfDay, vCameraPos);
}

// The leading :: in the body picks the free function; without it the name would find this method.
void CHCWorldStage::UpdateSkinModelLight(V3DSkinModel& model)
{
    ::UpdateSkinModelLight(model, m_host, m_world.GetSceneLights());
}

void CHCWorldStage::Render(V3DViewport* pViewport)
{
    m_world.Render(pViewport);
}

void CHCWorldStage::RenderShadows(V3DViewport* pViewport)
{
    m_world.RenderShadows(pViewport);
}

bool CHCWorldStage::IsUnderWater(const V3DVECTOR3& vPos) const
{
    const V3DTerrainWater* pWater = m_world.GetTerrainWater();
    return pWater && pWater->IsUnderWater(vPos);
}

std::optional<V3DVECTOR3> CHCWorldStage::RayTrace(const V3DVECTOR3& vStart, const V3DVECTOR3& vDelta) const
{
    V3DVECTOR3 vHit;
    // The world's query fills in the normal and the fraction too, but only the point is passed on.
    V3DVECTOR3 vNormal;
    float fFraction = 0;
    if (!m_world.RayTrace(vStart, vDelta, vHit, fFraction, vNormal))
        return std::nullopt;
    return vHit;
}

void CHCWorldStage::PlayScriptGfx(const char* szName, bool bOn, int iFadeTime)
{
    if (CHCOrnamentMan* pOrnaments = m_world.GetOrnamentMan())
        pOrnaments->PlayScriptGfx(szName, bOn ? 1 : 0, iFadeTime);
}

bool CHCWorldStage::PlayCameraRoute(const char* szName, int iLoopMode)
{
    return m_world.PlayCameraRoute(szName, iLoopMode);
}

void CHCWorldStage::StopCameraRoute()
{
    m_world.StopCameraRoute();
}
