/*
 * Throws a beam from a fixed place at a target and queues the pool of light there for drawing.
 * Init takes the settings and the texture; Tick may then move the target along a route of the
 * scene, and Render turns position and target into a direction, hands the projector one caster and
 * lights the model. Tick belongs before Render, which uses the target and extents that Tick left.
 * The texture and the walker are owned, while the scene and the model are only pointed to.
 */
#include "scene/spots/CHCSpotCtrl.h"

#include "engine/texture/V3DTextureMan.h"
#include "scene/routes/CHCBezierRoute.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/world/CHCScene.h"
#include "skin/model/V3DSkinModel.h"

CHCSpotCtrl::CHCSpotCtrl() : CHCSceneObject(Type::SpotCtrl) {}

CHCSpotCtrl::~CHCSpotCtrl()
{
    Release();
}

bool CHCSpotCtrl::Init(V3DTextureMan& textures, const V3DVECTOR3& vPos, const V3DVECTOR3& vTarget, const V3DAABB& box,
                       V3DCOLOR color, const char* szTexture, int iRouteID, V3DSkinModel* pModel,
                       RenderCallback pfnRender)
{
    m_vPos = vPos;
    m_vTarget = vTarget;
    m_box = box;
    m_color = color;
    m_iRouteID = iRouteID;
    m_pModel = pModel;
    m_pfnRender = pfnRender;
    m_pTexture = textures.Acquire(szTexture);
    return m_pTexture != nullptr;
}

void CHCSpotCtrl::Release()
{
    m_pTexture.reset();
    m_pWalker.reset();
}

void CHCSpotCtrl::SetTarget(const V3DVECTOR3& vTarget, const V3DAABB& box, V3DSkinModel* pModel)
{
    m_vTarget = vTarget;
    m_box = box;
    m_pModel = pModel;
}

bool CHCSpotCtrl::Tick(int iDeltaTime)
{
    if (m_iRouteID == kNoRoute || !m_pScene)
        return true;
    CHCBezierRoute* pRoute = m_pScene->GetBezierRouteByID(static_cast<std::uint32_t>(m_iRouteID));
    if (!pRoute)
        return true;

    // A route that the scene loaded again is a new object: the walker must not keep the old one.
    if (!m_pWalker || m_pWalker->GetRoute() != pRoute) {
        if (!m_pWalker)
            m_pWalker = std::make_unique<CHCRouteWalker>();
        // A walker that exists is bound again, not replaced, so a pointer from GetWalker outlives
        // a reload of the route.
        m_pWalker->Bind(pRoute);
        m_pWalker->Play(pRoute->GetLoopMode());
    }
    m_pWalker->Tick(iDeltaTime);
    // A route that cannot be walked leaves the spot where it is.
    if (!m_pWalker->HasPath())
        return true;

    m_vTarget = m_pWalker->GetPos();
    const float fSize = m_pWalker->GetSize();
    // A route size of 5 gives extents of 5, 1 and 5. The centre may lag behind the target here,
    // because Render sets it.
    m_box = V3DAABB::FromCenterExts(m_box.Center, {fSize, 1, fSize});
    return true;
}

bool CHCSpotCtrl::Render(CHCSpotProjector* pProjector)
{
    if (!pProjector)
        return false;
    const V3DVECTOR3 vDir = V3DNormalize(m_vTarget - m_vPos);
    m_box = V3DAABB::FromCenterExts(m_vTarget, m_box.Extents);
    const CHCShadowCaster caster{.vCenter = m_vTarget,
                                 .box = m_box,
                                 .iReceivers = CHCShadowCaster::kOnEverything,
                                 .pfnDraw = m_pfnRender,
                                 .pModel = m_pModel,
                                 .bSimple = false};
    if (!pProjector->AddSpotShadowCaster(caster, {vDir, m_color, m_pTexture.get()}))
        return false;
    if (m_pModel)
        LightModel(vDir);
    return true;
}

void CHCSpotCtrl::LightModel(const V3DVECTOR3& vDir) const
{
    constexpr float kLampDistance = 10;
    constexpr float kLampRange = 50;

    // All of it is ambient, so that the model takes the colour evenly.
    V3DSkinModel::LIGHTINFO info = m_pModel->GetLightInfo();
    info.bPtLight = true;
    // The lamp stands back along the beam: with the target at (0, 0, 0) and a direction of (0, -1,
    // 0) it is at (0, 10, 0), however far away m_vPos is.
    info.vPtLightPos = m_vTarget - vDir * kLampDistance;
    info.fPtRange = kLampRange;
    info.vPtAtten = {};
    info.colPtAmb = V3DCOLORVALUE(m_color);
    info.colPtDiff = V3DCOLORVALUE(kColorBlack);
    m_pModel->SetLightInfo(info);
}
