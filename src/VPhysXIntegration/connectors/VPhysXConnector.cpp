/*
 * Makes connectors and runs their binding. The two public binds differ in the scene they use and
 * in how a name becomes an object; Bind then registers the connector with its objects and calls
 * the kind's Create, and Unbind undoes this in reverse. A set m_pScene is what marks a connector
 * as bound.
 */
#include "VPhysXIntegration/connectors/VPhysXConnector.h"

#include "VPhysXIntegration/connectors/VPhysXClothAttachment.h"
#include "VPhysXIntegration/connectors/VPhysXFluidEmitter.h"
#include "VPhysXIntegration/connectors/VPhysXJoint.h"
#include "VPhysXIntegration/objects/VPhysXCompoundObject.h"
#include "VPhysXIntegration/objects/VPhysXRBObject.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"

std::unique_ptr<VPhysXConnector> CreateConnector(VPhysXJointType type)
{
    // Relies on the enum keeping the joint kinds contiguous from Cylindrical to Spherical.
    if (type >= VPhysXJointType::Cylindrical && type <= VPhysXJointType::Spherical)
        return std::make_unique<VPhysXJoint>();
    if (type == VPhysXJointType::ClothAttach)
        return std::make_unique<VPhysXClothAttachment>();
    if (type == VPhysXJointType::FluidEmitter)
        return std::make_unique<VPhysXFluidEmitter>();
    return nullptr;
}

template <class Lookup>
bool VPhysXConnector::Bind(VPhysXScene* pScene, const VPhysXConnectorRecord& record, Lookup findByName)
{
    Unbind();

    std::array<VPhysXObject*, 2> objects = record.desc.m_aObjects;
    // Names count only when both pointers are null; with one pointer set, the other side stays
    // empty.
    if (!objects[0] && !objects[1])
        objects = {findByName(record.desc.m_aObjectNames[0]), findByName(record.desc.m_aObjectNames[1])};
    if (!pScene || (!objects[0] && !objects[1]))
        return false;

    const VPhysXScopedLock lock(pScene->GetCreateLock());
    // Set before Create, which reads these members, and before the Unbind below, which does
    // nothing while m_pScene is null.
    m_pScene = pScene;
    m_aObjects = objects;
    for (VPhysXObject* pObject : m_aObjects) {
        if (pObject)
            pObject->AddWatcher(*this);
    }
    if (!Create(record))
        Unbind();
    return IsBound();
}

bool VPhysXConnector::BindInObject(VPhysXObject& owner, const VPhysXConnectorRecord& record)
{
    const auto* pCompound = dynamic_cast<const VPhysXCompoundObject*>(&owner);
    // Outside a compound both names give the owner, so it is watched twice, and Unbind removes the
    // watcher twice.
    return Bind(owner.GetScene(), record,
                [&](const char* szName) { return pCompound ? pCompound->GetComponent(szName) : &owner; });
}

bool VPhysXConnector::BindInScene(VPhysXScene& scene, const VPhysXConnectorRecord& record)
{
    return Bind(&scene, record, [&scene](const char* szName) { return scene.FindName(szName); });
}

void VPhysXConnector::Unbind()
{
    if (!IsBound())
        return;

    const VPhysXScopedLock lock(m_pScene->GetCreateLock());
    // Release comes first because a joint still needs m_pScene to release itself.
    Release();
    for (VPhysXObject* pObject : std::exchange(m_aObjects, {})) {
        if (pObject)
            pObject->RemoveWatcher(*this);
    }
    m_pScene = nullptr;
}

VPhysXConnector::Mounting VPhysXConnector::FindMounting(VPhysXObjectType loadType) const
{
    auto [pLoad, pBody] = m_aObjects;
    if (!pLoad || !pBody)
        return {};
    // Either order is accepted: a body and a cloth are swapped to cloth and body before the real
    // test.
    if (pLoad->GetType() != loadType)
        std::swap(pLoad, pBody);
    if (pLoad->GetType() != loadType || !IsAttachableRigidBody(pBody->GetType()))
        return {};
    return {pLoad, static_cast<VPhysXRBObject*>(pBody)};
}
