// How CHCGame drives the passes around the scene: the stage's screens, shadows and spots, warp and glow.

#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "foundation/time/VTime.h"
#include "game/CHCGame.h"
#include "game/CHCStage.h"
#include "game/passes/CHCFullGlowRender.h"
#include "game/passes/CHCScreenRender.h"
#include "game/passes/CHCShadowRender.h"
#include "game/player/CHCPlayer.h"
#include "gfx/resources/GfxResMan.h"
#include "models/CHCModel.h"
#include "scene/spots/CHCSpotCtrl.h"
#include "skin/model/V3DSkinModel.h"

namespace {

constexpr int kShadowMapSize = 512;
constexpr V3DVECTOR3 kSpotPos(0, 10, -10);
constexpr const char* kSpotTexture = "textures\\dev\\spotlight.dds";

CHCShadowCaster CasterOf(const CHCModel& model)
{
    const V3DAABB& box = model.GetModelAABB();
    return {
        .vCenter = box.Center, .box = box, .pfnDraw = CHCShadowRender::DrawSolidParts, .pModel = model.GetSkinModel()};
}

/// From near white to red and back, once in two seconds: the clock counts in steps of 2 ms, and the green and blue
/// change by one level every two steps.
V3DCOLOR SpotColorAt(std::uint32_t dwTime)
{
    constexpr std::uint32_t kMsPerStep = 2;
    constexpr int kStepsPerPeriod = 1000;
    constexpr int kStepsPerLevel = 2;
    const auto step = static_cast<int>(dwTime / kMsPerStep % kStepsPerPeriod);
    const int iPale = std::abs(kStepsPerPeriod / 2 - step) / kStepsPerLevel;
    return V3DPackARGB(kColorChannelMax, kColorChannelMax, iPale, iPale);
}

} // namespace

void CHCGame::InitPasses()
{
    m_pShadowRender = std::make_unique<CHCShadowRender>();
    m_pShadowRender->Create(GetV3DDevice(), kShadowMapSize);
    m_pScreenRender = std::make_unique<CHCScreenRender>();
    m_pScreenRender->Init(GetV3DDevice());
    m_pFullGlowRender = std::make_unique<CHCFullGlowRender>();
    m_pFullGlowRender->Init(GetV3DDevice());
    m_pFullGlowRender->SetBloomOn(false);
    m_pFullGlowRender->SetEffect6On(false);
}

bool CHCGame::InitSpotLight()
{
    const CHCShadowCaster dancer = CasterOf(*m_pPlayer->GetModel());
    m_pSpotCtrl = std::make_unique<CHCSpotCtrl>();
    return m_pSpotCtrl->Init(*GetV3DEngine()->GetTextureMan(), kSpotPos, dancer.vCenter, dancer.box, kColorWhite,
                             kSpotTexture, CHCSpotCtrl::kNoRoute, dancer.pModel, dancer.pfnDraw);
}

void CHCGame::EnableSpotLight(bool bEnable)
{
    // Only a world renews the dancer's light, so without one she would keep the spot's last colour.
    if (m_bSpotLight && !bEnable)
        PutOutDancersPointLight();
    m_bSpotLight = bEnable;
}

void CHCGame::PutOutDancersPointLight()
{
    const CHCModel* pModel = m_pPlayer ? m_pPlayer->GetModel() : nullptr;
    if (!pModel || !pModel->GetSkinModel())
        return;
    V3DSkinModel::LIGHTINFO info = pModel->GetSkinModel()->GetLightInfo();
    info.bPtLight = false;
    pModel->GetSkinModel()->SetLightInfo(info);
}

void CHCGame::EnableScreenRender(bool bEnable)
{
    if (m_pScreenRender)
        m_pScreenRender->Enable(bEnable);
}

// The glow's strength is set at the start while the glow is off, which the glow ignores; switching it on without
// setting it again would leave a glow of no strength, and the switch would change nothing.
void CHCGame::EnableFullGlow(bool bEnable)
{
    if (m_pFullGlowRender && m_pFullGlowRender->SetGlowOn(bEnable))
        m_pFullGlowRender->SetGlowType(CHCFullGlowRender::kSoftGlow, kColorWhite);
}

bool CHCGame::IsScreenRenderOn() const
{
    return m_pScreenRender && m_pScreenRender->IsEnabled();
}

bool CHCGame::IsFullGlowOn() const
{
    return m_pFullGlowRender && m_pFullGlowRender->IsGlowOn();
}

void CHCGame::RenderScreens(V3DViewport* pViewport)
{
    // Only a world has screens.
    if (!m_pWorld || !m_pScreenRender || !m_pScreenRender->IsEnabled())
        return;
    const V3DCameraBase& eye = *pViewport->GetCamera();
    m_pScreenRender->GetCamera()->SetPos(eye.GetPos());
    m_pScreenRender->GetCamera()->SetDirAndUp(eye.GetDir(), eye.GetUp());
    m_pScreenRender->Render(pViewport, [this](V3DViewport* pPicture) { return RenderScene(pPicture); });
}

bool CHCGame::RenderShadows(V3DViewport*, bool bShadow, bool bSpotLight)
{
    if (!m_pPlayer || !m_pShadowRender)
        return false;
    if (!m_pPlayer->GetModel())
        return true;

    const CHCShadowCaster dancer = CasterOf(*m_pPlayer->GetModel());
    if (bShadow)
        m_pShadowRender->AddShadowCaster(dancer);
    if (bSpotLight && m_pSpotCtrl) {
        m_pSpotCtrl->SetTarget(dancer.vCenter, dancer.box, dancer.pModel);
        m_pSpotCtrl->SetColor(SpotColorAt(VGetMilliSecond32()));
        m_pSpotCtrl->Render(m_pShadowRender.get());
    }
    return true;
}

void CHCGame::RenderPostPasses(V3DViewport* pViewport)
{
    const bool bUnderWater = m_pWorld && m_pWorld->IsUnderWater(pViewport->GetCamera()->GetPos());
    if (m_pFullGlowRender)
        m_pFullGlowRender->Render(pViewport, GetGfxResMan()->GetWarpList(), bUnderWater);
}
