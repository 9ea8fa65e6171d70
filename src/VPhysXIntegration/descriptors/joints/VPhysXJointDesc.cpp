/*
 * Creates, clones and stores connectors without the caller knowing their class. The type id picks
 * the class, and the virtual copy then fills the new object.
 */
#include "VPhysXIntegration/descriptors/joints/VPhysXJointDesc.h"

#include "VPhysXIntegration/descriptors/VPhysXDescFactory.h"
#include "VPhysXIntegration/descriptors/joints/VPhysXClothAttachDesc.h"
#include "VPhysXIntegration/descriptors/joints/VPhysXFluidEmitterDesc.h"
#include "VPhysXIntegration/descriptors/joints/VPhysXJointKindDesc.h"

std::unique_ptr<VPhysXJointDesc> VPhysXJointDesc::Create(Type type)
{
    // The ids are compared in turn, so 20, which no listed class has, ends as null.
    return CreateDescOfType<VPhysXJointDesc, VPhysXPlainJointDesc<Type::Cylindrical>, VPhysXD6JointDesc,
                            VPhysXDistanceJointDesc, VPhysXFixedJointDesc, VPhysXPlainJointDesc<Type::PointInPlane>,
                            VPhysXPlainJointDesc<Type::PointInPlaneTwin>, VPhysXPlainJointDesc<Type::Prismatic>,
                            VPhysXPulleyJointDesc, VPhysXRevoluteJointDesc, VPhysXSphericalJointDesc,
                            VPhysXClothAttachDesc, VPhysXFluidEmitterDesc>(type);
}

std::unique_ptr<VPhysXJointDesc> VPhysXJointDesc::Clone() const
{
    // The result is dereferenced unchecked, so each concrete kind must be in the list of `Create`.
    // The copy includes `m_aObjects`: the clone points at the same live objects.
    std::unique_ptr<VPhysXJointDesc> pClone = Create(GetType());
    CopyTo(*pClone);
    return pClone;
}

void VPhysXJointDesc::Fields(VPhysXRecord& record)
{
    VPhysXSerializer::Fields(record);
    ExactTag(record);
    for (const char*& szName : m_aObjectNames)
        record.Name(szName);
}
