/*
 * Prepares the joints in the attacher's descriptor, builds the compound, then makes its attached
 * rigid bodies kinematic.
 */
#include "VPhysXIntegration/objects/VPhysXAttacherObject.h"

#include "VPhysXIntegration/descriptors/objects/VPhysXAttacherDesc.h"
#include "VPhysXIntegration/objects/VPhysXRBObject.h"

namespace {

bool IsAttachedPart(const VPhysXObject& object)
{
    const std::uint32_t group = object.GetCollisionGroup();
    // The type test is also what permits the cast to VPhysXRBObject in OnCreate; the group alone
    // would not.
    return IsAttachableRigidBody(object.GetType())
           && (group == kPhysXAttacherGroup || group == kPhysXClothAttacherGroup);
}

} // namespace

bool VPhysXAttacherObject::OnCreateBegin(const VPhysXObjectInstanceDesc& instance)
{
    static_cast<VPhysXAttacherDesc&>(*instance.m_pObjectDesc).PrepareJoints();
    return true;
}

bool VPhysXAttacherObject::OnCreate(const VPhysXObjectInstanceDesc& instance)
{
    if (!VPhysXCompoundObject::OnCreate(instance))
        return false;
    // This has to follow the base class's OnCreate, which must succeed before the components are
    // used.
    for (const Component& component : GetComponents()) {
        if (IsAttachedPart(*component.object))
            static_cast<VPhysXRBObject&>(*component.object).SetKinematic(true);
    }
    return true;
}
