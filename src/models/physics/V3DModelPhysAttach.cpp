/*
 * Ties a skin model to the physics scene: an optional rag doll drives the skeleton, and objects
 * attached to the skins follow bones and hooks. Init comes first, then BindSyncData may add the
 * rag doll. Each Tick updates the skeleton before it poses the objects. Release hands objects and
 * handles back to the scene.
 */
#include "models/physics/V3DModelPhysAttach.h"

#include "VPhysXIntegration/objects/VPhysXCompoundObject.h"
#include "VPhysXIntegration/objects/VPhysXRBObject.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "models/physics/V3DModelPhysSyncData.h"
#include "models/physics/V3DPhysPose.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DSkeleton.h"

#include <algorithm>

namespace {

// The index counts bones or hooks, depending on `bBone`. The matrices are those without scale, and
// null means that the skeleton has no such bone or hook.
const V3DMATRIX4* FindMatrix(const V3DSkeleton& skeleton, const V3DModelPhysAttach::BindPoint& point)
{
    if (point.bBone) {
        const V3DBone* pBone = skeleton.GetBone(point.iIndex);
        return pBone ? &pBone->GetNoScaleAbsTM() : nullptr;
    }
    V3DSkeletonHook* pHook = skeleton.GetHook(point.iIndex);
    return pHook ? &pHook->GetNoScaleAbsTM() : nullptr;
}

} // namespace

V3DModelPhysAttach::V3DModelPhysAttach() : m_iCollisionChannel(VPhysXCollisionChannelManager::kNoChannel) {}

bool V3DModelPhysAttach::Init(VPhysXScene* pScene, V3DSkinModel* pSkinModel)
{
    // A second Init is refused, so the records keep matching the skins of the first model.
    if (m_pSkinModel || !pSkinModel)
        return false;
    m_pScene = pScene;
    m_pSkinModel = pSkinModel;
    m_aSkinRecords.resize(pSkinModel->GetSkinNum());
    return true;
}

void V3DModelPhysAttach::Release()
{
    if (m_pScene) {
        // Objects go before the rag doll, which they may be tied to. Clearing the records
        // afterwards keeps a second call from releasing anything twice.
        for (const SkinRecord& record : m_aSkinRecords) {
            if (record.pObject)
                m_pScene->ReleasePhysXObject(record.pObject);
            for (physics::NxObject* pHandle : record.aHandles)
                m_pScene->QueueNxRelease(pHandle);
        }
    }
    m_aSkinRecords.clear();
    m_pPhysSync.reset();
}

bool V3DModelPhysAttach::BindSyncData(V3DModelPhysSyncData* pData)
{
    if (!pData || !m_pScene || !m_pSkinModel)
        return false;

    // What hangs on the skins may be tied to the old rag doll.
    if (m_pPhysSync && std::ranges::any_of(m_aSkinRecords, [](const SkinRecord& record) { return record.pObject; }))
        return false;
    // From here the old rag doll is gone, even if the new data does not bind; Tick then updates
    // the skin model directly.
    m_pPhysSync.reset();
    if (!pData->Bind(m_pSkinModel, false))
        return false;

    m_pPhysSync = std::make_unique<V3DSkinModelPhysSync>();
    if (!m_pPhysSync->Init(m_pSkinModel, pData, m_pScene))
        m_pPhysSync.reset();
    else if (m_bUseCollisionChannel)
        TakeFreeChannel();
    return true;
}

void V3DModelPhysAttach::TakeFreeChannel()
{
    m_iCollisionChannel = m_pScene->GetChannelManager().GetFreeChannel();
    // With no channel free, the rag doll and the skin objects keep the settings they have.
    if (m_iCollisionChannel == VPhysXCollisionChannelManager::kNoChannel)
        return;
    // The rag doll and the skin objects get the same channel.
    m_pPhysSync->GetPhysObject()->SetCollisionChannel(m_iCollisionChannel, true);
    SetCollisionChannel(m_iCollisionChannel);
}

void V3DModelPhysAttach::SetCollisionChannel(int iChannel)
{
    for (const SkinRecord& record : m_aSkinRecords) {
        if (record.pObject)
            record.pObject->SetCollisionChannel(iChannel, true);
    }
}

bool V3DModelPhysAttach::Tick(int iDeltaTime)
{
    if (!m_pSkinModel)
        return false;

    // Just one of the two advances the skeleton. It has to happen before the loop, or the objects
    // would trail a frame behind.
    if (m_pPhysSync)
        m_pPhysSync->Tick(iDeltaTime);
    else
        m_pSkinModel->Update(iDeltaTime);

    for (const SkinRecord& record : m_aSkinRecords) {
        // An object of a hidden skin is not moved and keeps its last pose.
        if (record.pObject && record.bVisible && m_pSkinModel->GetSkeleton())
            PoseSkinObject(record);
    }
    return true;
}

void V3DModelPhysAttach::PoseSkinObject(const SkinRecord& record) const
{
    const auto components = record.pObject->GetComponents();
    // Components and bind points pair up by index. With three components and two points, the third
    // component is left where it is.
    for (std::size_t i = 0; i < std::min(components.size(), record.aBindPoints.size()); ++i) {
        if (const V3DMATRIX4* pMatrix = FindMatrix(*m_pSkinModel->GetSkeleton(), record.aBindPoints[i]))
            components[i].object->SetPose(ToPhysPose(*pMatrix));
    }
}
