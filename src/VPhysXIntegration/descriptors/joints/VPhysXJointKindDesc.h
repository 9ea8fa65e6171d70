/*
 * Gives each joint kind a class of its own from one template, which varies only in the type id and
 * the parameter struct. The type id lets the factory and the copy recognise the class, while the
 * struct selects how the parameters are stored and scaled. The aliases below name the combinations
 * that the source file instantiates.
 */
#pragma once

#include "VPhysXIntegration/descriptors/joints/VPhysXNxJointDesc.h"

/// A joint of one kind: the common fields, and the parameters that set the kind apart.
template <VPhysXJointType kType, class Parameters>
class VPhysXJointKindDesc final : public VPhysXNxJointDesc {
public:
    static constexpr Type kTypeId = kType;

    VPhysXJointKindDesc();

    Type GetType() const override { return kType; }
    // Passes the derived type, so the assignment takes the parameters along with the common
    // fields.
    void CopyTo(VPhysXJointDesc& target) const override { CopyWithinKind(*this, target); }
    void TransformBy(const physics::NxMat34& matPose, const physics::NxVec3& vScale) override;
    void Fields(VPhysXRecord& record) override;
    void FillNxJointDesc(physics::NxJointDesc& nxDesc, const physics::NxMat34& matPose,
                         const physics::NxVec3& vScale) const override;

    // In the same frame as the global anchor; `FillNxJointDesc` scales and places a copy.
    Parameters m_Parameters;
};

/// The kinds without parameters: cylindrical, fixed, both point-in-plane kinds and prismatic.
template <VPhysXJointType kType>
using VPhysXPlainJointDesc = VPhysXJointKindDesc<kType, physics::NxPlainJointParameters>;

using VPhysXFixedJointDesc = VPhysXPlainJointDesc<VPhysXJointType::Fixed>;
using VPhysXD6JointDesc = VPhysXJointKindDesc<VPhysXJointType::D6, physics::NxD6JointParameters>;
using VPhysXDistanceJointDesc = VPhysXJointKindDesc<VPhysXJointType::Distance, physics::NxDistanceJointParameters>;
using VPhysXPulleyJointDesc = VPhysXJointKindDesc<VPhysXJointType::Pulley, physics::NxPulleyJointParameters>;
using VPhysXRevoluteJointDesc = VPhysXJointKindDesc<VPhysXJointType::Revolute, physics::NxRevoluteJointParameters>;
using VPhysXSphericalJointDesc = VPhysXJointKindDesc<VPhysXJointType::Spherical, physics::NxSphericalJointParameters>;
