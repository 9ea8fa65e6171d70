#include "scene/critters/CHCCritterGroup.h"

#include "engine/device/V3DDevice.h"
#include "engine/light/V3DLight.h"
#include "foundation/record/Record.h"
#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLCritterKind.h"
#include "scene/critters/CHLFlockBehaviour.h"
#include "scene/routes/CHCBezierRoute.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/world/CHCScene.h"
#include "scene/world/CHCSceneHost.h"
#include "scene/world/CHCWorld.h"

namespace {

/// The light that the creatures keep: the sun and the ambient light as they are while the group loads.
V3DSkinModel::LIGHTINFO LoadTimeLight(const CHCSceneHost& host)
{
    V3DSkinModel::LIGHTINFO info = V3DSkinModel::LIGHTINFO::Zeroed();
    if (const V3DDevice* pDevice = host.GetV3DDevice())
        info.colAmbient = pDevice->GetAmbientValue();
    if (const V3DLight* pSun = host.GetDirLight()) {
        info.vLightDir = pSun->GetLightParam().direction;
        info.colDirDiff = pSun->GetLightParam().diffuse;
        info.colDirSpec = pSun->GetLightParam().specular;
    }
    return info;
}

} // namespace

CHCCritterGroup::~CHCCritterGroup()
{
    m_pFlock.reset();
    m_pBehaviour.reset();
    m_pWalker.reset();
}

bool CHCCritterGroup::Load(CHCScene* pScene, VFile* pFile, float /*fOriginX*/, float /*fOriginZ*/)
{
    m_pScene = pScene;
    if (!pScene || !pFile || !ReadRecord(*pFile, pScene->GetVersion()))
        return false;

    m_pFlock = std::make_unique<CHLCritterFlock>();
    m_pBehaviour = CreateFlockBehaviour(m_iBehaviour, m_vCenter, pScene->GetWorld().GetHost().GetV3DEngine());
    if (!m_pBehaviour)
        return false;
    m_pFlock->SetBehaviour(m_pBehaviour.get());
    m_pFlock->Restart();
    m_pFlock->SetCenter(m_vCenter);
    m_pFlock->m_fRadius = m_fRadius;
    if (!MakeCritters())
        return false;
    m_pFlock->Scatter();
    return true;
}

bool CHCCritterGroup::ReadRecord(VFile& file, std::uint32_t sceneVersion)
{
    BinaryReader record(file, sceneVersion);
    record.Value(m_iCritterKind, m_vCenter, m_fRadius, m_iCount, m_iBehaviour);
    if (record.Since(kFirstSceneVersionWithRoute))
        record.Value(m_iRouteID, m_fReserved);
    record.Value(m_strModel);
    // No creature takes a byte of the file, so what is left of it cannot bound the count; without a bound of its own a
    // damaged count would make a load that never ends. A thousand is more than a stage shows.
    return record.Check(m_iCount <= kMaxCritters, "too many critters");
}

bool CHCCritterGroup::MakeCritters()
{
    const CHCSceneHost& host = m_pScene->GetWorld().GetHost();
    const V3DSkinModel::LIGHTINFO light = LoadTimeLight(host);
    for (int i = 0; i < m_iCount; ++i) {
        std::unique_ptr<CHLCritter> pCritter = CreateCritter(m_iCritterKind);
        if (!pCritter)
            return false;
        pCritter->Reset();
        if (!pCritter->Init(host.GetV3DEngine()))
            continue;
        pCritter->m_vPos = m_vCenter;
        if (!pCritter->LoadModel(m_strModel)) {
            pCritter->Release();
            continue;
        }
        pCritter->SetLightInfo(light);
        m_pFlock->Add(std::move(pCritter));
    }
    return true;
}

bool CHCCritterGroup::Tick(int iDeltaTime)
{
    if (!m_pFlock)
        return true;
    if (m_iRouteID != kNoRoute)
        FollowRoute(iDeltaTime);
    CHCWorld& world = m_pScene->GetWorld();
    m_pFlock->Tick(world.GetTerrain(), world.GetTerrainWater(), iDeltaTime);
    return true;
}

void CHCCritterGroup::FollowRoute(int iDeltaTime)
{
    CHCBezierRoute* pRoute = m_pScene->GetBezierRouteByID(static_cast<std::uint32_t>(m_iRouteID));
    if (!pRoute)
        return;
    if (!m_pWalker || m_pWalker->GetRoute() != pRoute) {
        if (!m_pWalker)
            m_pWalker = std::make_unique<CHCRouteWalker>();
        m_pWalker->Bind(pRoute);
        m_pWalker->Play(CHCRouteWalker::kLoop);
    }
    m_pWalker->Tick(iDeltaTime);
    // A route that cannot be walked leaves the flock where it is.
    if (m_pWalker->HasPath())
        m_pFlock->SetCenter(m_pWalker->GetPos());
}

bool CHCCritterGroup::Render(V3DViewport* pViewport)
{
    if (m_pFlock)
        m_pFlock->Render(pViewport, true);
    return true;
}
