/*
 * Tells whether an object is the one being held, and undoes the hold. The scene asks IsHolding
 * before it disposes of an object, and calls Release on a match.
 */
#include "VPhysXIntegration/scene/VPhysXDragRecord.h"

#include "VPhysXIntegration/objects/VPhysXClothObject.h"
#include "VPhysXIntegration/objects/VPhysXCompoundObject.h"
#include "VPhysXIntegration/objects/VPhysXRBObject.h"
#include "platform/physics/NxScene.h"

#include <algorithm>

bool VPhysXDragRecord::IsHolding(const VPhysXObject& object) const
{
    if (IsAttachableRigidBody(object.GetType()))
        return std::ranges::count(static_cast<const VPhysXRBObject&>(object).GetNxActors(), m_pHeldActor) != 0;
    // An object's cloth pointer may be null like an empty record's, so the held pointer is tested
    // before the two are compared.
    if (const auto* pCloth = dynamic_cast<const VPhysXClothObject*>(&object))
        return m_pHeldCloth && pCloth->GetNxCloth() == m_pHeldCloth;
    if (const auto* pCompound = dynamic_cast<const VPhysXCompoundObject*>(&object))
        return std::ranges::any_of(pCompound->GetComponents(),
                                   [this](const auto& component) { return IsHolding(*component.object); });
    return false;
}

void VPhysXDragRecord::Release(physics::NxScene& nxScene)
{
    // The joint goes before the auxiliary actor, and the fields are cleared last because the steps
    // above still read them.
    nxScene.releaseJoint(m_pAuxiliaryJoint);
    nxScene.releaseActor(m_pAuxiliaryActor);
    if (m_pHeldCloth)
        m_pHeldCloth->freeVertex(m_nHeldVertex);
    *this = {};
}
