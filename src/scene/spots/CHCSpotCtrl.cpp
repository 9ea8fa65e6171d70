#include "scene/spots/CHCSpotCtrl.h"

#include "engine/texture/V3DTextureMan.h"
#include "skin/model/V3DSkinModel.h"

bool CHCSpotCtrl::Init(V3DTextureMan& textures, const V3DVECTOR3& vPos, const CHCShadowCaster& target, V3DCOLOR color,
                       const char* szTexture)
{
    m_vPos = vPos;
    m_target = target;
    m_color = color;
    m_pTexture = textures.Acquire(szTexture);
    return m_pTexture != nullptr;
}

void CHCSpotCtrl::SetTarget(const V3DVECTOR3& vTarget, const V3DAABB& box, V3DSkinModel* pModel)
{
    m_target.vCenter = vTarget;
    m_target.box = box;
    m_target.pModel = pModel;
}

bool CHCSpotCtrl::Render(CHCSpotProjector* pProjector)
{
    const V3DVECTOR3 vDir = V3DNormalize(m_target.vCenter - m_vPos);
    m_target.box = V3DAABB::FromCenterExts(m_target.vCenter, m_target.box.Extents);
    if (!pProjector || !pProjector->AddSpotShadowCaster(m_target, {vDir, m_color, m_pTexture.get()}))
        return false;
    if (m_target.pModel)
        LightModel(vDir);
    return true;
}

void CHCSpotCtrl::LightModel(const V3DVECTOR3& vDir) const
{
    constexpr float kLampDistance = 10;
    constexpr float kLampRange = 50;

    // All of it is ambient, so that the model takes the colour evenly.
    V3DSkinModel::LIGHTINFO info = m_target.pModel->GetLightInfo();
    info.bPtLight = true;
    info.vPtLightPos = m_target.vCenter - vDir * kLampDistance;
    info.fPtRange = kLampRange;
    info.vPtAtten = {};
    info.colPtAmb = V3DCOLORVALUE(m_color);
    info.colPtDiff = V3DCOLORVALUE(kColorBlack);
    m_target.pModel->SetLightInfo(info);
}
