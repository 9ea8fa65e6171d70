/*
 * Resolves an actor for each side and has the scene create an SDK joint between them. Unlike a
 * fluid emitter, a joint that the SDK refuses fails the binding.
 */
#include "VPhysXIntegration/connectors/VPhysXJoint.h"

#include "VPhysXIntegration/descriptors/joints/VPhysXNxJointDesc.h"
#include "VPhysXIntegration/objects/VPhysXRBObject.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "platform/physics/NxScene.h"

using namespace physics;

namespace {

NxActor* FindActor(const VPhysXObject* pObject, const VPhysXNxJointDesc& desc, std::size_t side)
{
    if (!pObject)
        return nullptr;
    // One actor pointer is enough to make both names ignored: with only m_aActors[0] set, side 1
    // gets null even if m_aActorNames[1] is filled.
    if (desc.m_aActors[0] || desc.m_aActors[1])
        return desc.m_aActors[side];
    const auto* pBody = dynamic_cast<const VPhysXRBObject*>(pObject);
    return pBody ? pBody->GetNxActor(desc.m_aActorNames[side]) : nullptr;
}

} // namespace

bool VPhysXJoint::Create(const VPhysXConnectorRecord& record)
{
    const auto& desc = static_cast<const VPhysXNxJointDesc&>(record.desc);
    NxJointDesc nxDesc;
    nxDesc.actors = {FindActor(m_aObjects[0], desc, 0), FindActor(m_aObjects[1], desc, 1)};
    // One null actor stands for the world, but two leave nothing to join.
    if (!nxDesc.actors[0] && !nxDesc.actors[1])
        return false;

    desc.FillNxJointDesc(nxDesc, record.pose, record.scale);
    m_pJoint = m_pScene->GetNxScene()->createJoint(nxDesc);
    if (!m_pJoint)
        VPhysXLog("Warning: Failed on creating NxJoint: create a NULL NxJoint.");
    return m_pJoint != nullptr;
}

void VPhysXJoint::Release()
{
    m_pScene->GetNxScene()->releaseJoint(std::exchange(m_pJoint, nullptr));
}
