/*
 * Runs the life cycle common to the physics objects. Create takes over the descriptor's values,
 * lets the derived class build its SDK things and then binds connectors; Release undoes this in
 * reverse. A non-null m_pScene marks the object as live, so it is set before OnCreate and cleared
 * last.
 */
#include "VPhysXIntegration/objects/VPhysXObject.h"

#include "VPhysXIntegration/connectors/VPhysXConnector.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXObjectDesc.h"
#include "VPhysXIntegration/objects/VPhysXObjectListener.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"

VPhysXObject::VPhysXObject() = default;

// Does not call Release, since OnRelease is pure virtual at this point; derived destructors do.
// Defined here because the connectors' type is incomplete in the header.
VPhysXObject::~VPhysXObject() = default;

bool VPhysXObject::Create(VPhysXScene& scene, const VPhysXObjectInstanceDesc& instance)
{
    // A second Create on a live object fails and leaves it as it was. A refusal by OnCreateBegin
    // needs no cleanup, as nothing has been taken over.
    if (m_pScene || !OnCreateBegin(instance))
        return false;

    // Must precede OnCreate, which reaches the SDK through m_pScene.
    TakeOver(scene, instance);
    if (OnCreate(instance) && OnCreateConnectors(instance))
        return true;
    Release();
    return false;
}

void VPhysXObject::TakeOver(VPhysXScene& scene, const VPhysXObjectInstanceDesc& instance)
{
    const VPhysXObjectDesc& desc = *instance.m_pObjectDesc;
    m_pScene = &scene;
    m_pListener = instance.m_pListener;
    m_szName = instance.GetName();
    m_eType = desc.GetType();
    m_bFlag = desc.m_bFlag;
    m_fLifeSpan = desc.m_fLifeSpan;
    m_fAge = 0.0f;
    m_nCollisionGroup = desc.m_nCollisionGroup;
    // Sets the number only; no reference is counted here.
    m_nCollisionChannel = VPhysXCollisionChannelManager::kCommonChannel;
}

bool VPhysXObject::OnCreateConnectors(const VPhysXObjectInstanceDesc& instance)
{
    for (const auto& pJoint : instance.m_pObjectDesc->m_aJointDescs) {
        std::unique_ptr<VPhysXConnector> pConnector = CreateConnector(pJoint->GetType());
        // Connectors bound before a failing one stay in the list until Create calls Release.
        if (!pConnector || !pConnector->BindInObject(*this, {*pJoint, instance.m_matPose, instance.m_vScale}))
            return false;
        m_aConnectors.push_back(std::move(pConnector));
    }
    return true;
}

void VPhysXObject::Release()
{
    // Makes repeated calls harmless, such as an explicit one followed by the destructor's.
    if (!m_pScene)
        return;
    OnReleaseConnectors();
    OnRelease();
    OnReleaseEnd();
}

void VPhysXObject::OnReleaseConnectors()
{
    m_aConnectors.clear();
    // The list is emptied before the walk, so a RemoveWatcher call made during Unbind can't alter
    // the sequence being iterated.
    for (VPhysXConnector* pWatcher : std::exchange(m_aWatchers, {}))
        pWatcher->Unbind();
}

void VPhysXObject::OnReleaseEnd()
{
    m_pScene = nullptr;
    m_pListener = nullptr;
}

void VPhysXObject::SetCollisionChannel(int channel, bool bUpdateCounts)
{
    const int oldChannel = std::exchange(m_nCollisionChannel, channel);
    if (!m_pScene)
        return;

    VPhysXCollisionChannelManager& channels = m_pScene->GetChannelManager();
    // Setting the same channel again leaves the counts alone but still applies the mask.
    if (bUpdateCounts && channel != oldChannel) {
        channels.ReleaseRef(oldChannel);
        channels.AddRef(channel);
    }
    const VPhysXScopedLock lock(m_pScene->GetCreateLock());
    ApplyGroupMask(channels.GetGroupMask(channel));
}

void VPhysXObject::TickLife(float fSeconds)
{
    m_fAge += fSeconds;
    // With a life span of 5 and an age of 4.9, a tick of 0.2 gives 5.1 and triggers the release.
    if (m_fAge >= m_fLifeSpan)
        ReleaseSelf();
}

void VPhysXObject::ReleaseSelf()
{
    // The listener is told first, while the object is still in its scene.
    if (m_pListener)
        m_pListener->OnSelfRelease();
    if (m_pScene)
        m_pScene->ReleasePhysXObject(this);
}

bool VPhysXObject::PassesOnNotifications() const
{
    using enum VPhysXObjectType;
    // Tests the listener too, so the notifiers can use it unchecked. OnSelfRelease is not subject
    // to this filter.
    return m_pListener && m_eType != GenericRigidBody && m_eType != StaticRigidBody && m_eType != TerrainRigidBody;
}

void VPhysXObject::NotifyListener1()
{
    if (PassesOnNotifications())
        m_pListener->OnNotification1(*this);
}

void VPhysXObject::NotifyListener2()
{
    if (PassesOnNotifications())
        m_pListener->OnNotification2(*this);
}

void VPhysXObject::AddWatcher(VPhysXConnector& watcher)
{
    m_aWatchers.push_back(&watcher);
}

void VPhysXObject::RemoveWatcher(const VPhysXConnector& watcher)
{
    // Erases every entry for the watcher, so one added twice is gone after one call.
    std::erase(m_aWatchers, &watcher);
}

physics::NxScene& VPhysXObject::GetNxScene() const
{
    // Valid only while the object has a scene, which includes OnCreate and OnRelease.
    return *m_pScene->GetNxScene();
}
