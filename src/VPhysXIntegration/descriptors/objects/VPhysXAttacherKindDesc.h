#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXAttacherDesc.h"

/// An attacher for one kind of load. The kinds differ only in a row of the attacher's table.
template <VPhysXObjectType kType>
class VPhysXAttacherKindDesc final : public VPhysXAttacherDesc {
public:
    static constexpr Type kTypeId = kType;

    Type GetType() const override { return kType; }
};

using VPhysXClothAttacherDesc = VPhysXAttacherKindDesc<VPhysXObjectType::ClothAttacher>;
using VPhysXFluidAttacherDesc = VPhysXAttacherKindDesc<VPhysXObjectType::FluidAttacher>;
using VPhysXRigidAttacherDesc = VPhysXAttacherKindDesc<VPhysXObjectType::RigidAttacher>;
