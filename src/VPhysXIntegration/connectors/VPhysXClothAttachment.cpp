/*
 * Holds a cloth to a rigid body through the SDK's shape attachments. Create finds the pair among
 * the two bound objects and attaches by the descriptor's choice; Release frees the vertices again.
 */
#include "VPhysXIntegration/connectors/VPhysXClothAttachment.h"

#include "VPhysXIntegration/descriptors/joints/VPhysXClothAttachDesc.h"
#include "VPhysXIntegration/objects/VPhysXClothObject.h"
#include "VPhysXIntegration/objects/VPhysXRBObject.h"

using namespace physics;

namespace {

void AttachToActor(NxCloth& cloth, NxActor& actor, std::uint32_t flags)
{
    for (const NxShape& shape : actor.getShapes())
        cloth.attachToShape(&shape, flags);
}

bool Attach(NxCloth& cloth, const VPhysXRBObject& body, const VPhysXClothAttachDesc& desc)
{
    // Without m_bAttachToActor the cloth takes the shapes it collides with, and the body is not
    // consulted. Without an actor name it takes every actor of the body; otherwise the named one,
    // which must exist.
    if (!desc.m_bAttachToActor) {
        cloth.attachToCollidingShapes(desc.m_uAttachFlags);
    } else if (!desc.m_szActorName) {
        for (NxActor* pActor : body.GetNxActors())
            AttachToActor(cloth, *pActor, desc.m_uAttachFlags);
    } else if (NxActor* pActor = body.GetNxActor(desc.m_szActorName)) {
        AttachToActor(cloth, *pActor, desc.m_uAttachFlags);
    } else {
        return false;
    }
    return true;
}

} // namespace

bool VPhysXClothAttachment::Create(const VPhysXConnectorRecord& record)
{
    const auto [pLoad, pBody] = FindMounting(VPhysXObjectType::Cloth);
    NxCloth* pCloth = pLoad ? static_cast<VPhysXClothObject*>(pLoad)->GetNxCloth() : nullptr;
    if (!pCloth || !Attach(*pCloth, *pBody, static_cast<const VPhysXClothAttachDesc&>(record.desc)))
        return false;
    // Kept only after success, so the Release that follows a failed Create finds null and frees no
    // vertices.
    m_pCloth = pCloth;
    return true;
}

void VPhysXClothAttachment::Release()
{
    if (!m_pCloth)
        return;
    for (std::uint32_t vertex = 0; vertex < m_pCloth->getNumberOfParticles(); ++vertex)
        m_pCloth->freeVertex(vertex);
    m_pCloth = nullptr;
}
