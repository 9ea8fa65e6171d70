/*
 * Creates an SDK emitter on a fluid and ties it to a shape of the rigid body. The connector is
 * bound once the fluid is found, so GetNxEmitter may give null on a bound connector.
 */
#include "VPhysXIntegration/connectors/VPhysXFluidEmitter.h"

#include "VPhysXIntegration/descriptors/joints/VPhysXFluidEmitterDesc.h"
#include "VPhysXIntegration/objects/VPhysXFluidObject.h"
#include "VPhysXIntegration/objects/VPhysXRBObject.h"

using namespace physics;

bool VPhysXFluidEmitter::Create(const VPhysXConnectorRecord& record)
{
    const auto [pLoad, pBody] = FindMounting(VPhysXObjectType::Fluid);
    m_pFluid = pLoad ? static_cast<VPhysXFluidObject*>(pLoad)->GetNxFluid() : nullptr;
    if (!m_pFluid)
        return false;

    const auto& desc = static_cast<const VPhysXFluidEmitterDesc&>(record.desc);
    NxFluidEmitterDesc nxDesc{desc.m_Parameters};
    NxActor* pFrame = pBody->GetNxActor(desc.m_szFrameActorName);
    // Only the first shape serves as the frame; without the actor or a shape, frameShape stays as
    // it was initialised.
    if (pFrame && pFrame->getNbShapes() != 0)
        nxDesc.frameShape = &pFrame->getShapes().front();

    m_pEmitter = m_pFluid->createEmitter(nxDesc);
    if (!m_pEmitter)
        VPhysXLog("Warning: Failed on creating NxFluidEmitter: create a NULL NxFluidEmitter.");
    return true;
}

void VPhysXFluidEmitter::Release()
{
    if (m_pEmitter)
        m_pFluid->releaseEmitter(m_pEmitter);
    m_pEmitter = nullptr;
    m_pFluid = nullptr;
}
