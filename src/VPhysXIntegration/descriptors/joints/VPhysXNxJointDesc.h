#pragma once

#include "VPhysXIntegration/descriptors/joints/VPhysXJointDesc.h"
#include "platform/physics/desc/NxJointDesc.h"

/// What all joints between two actors have in common. The kinds are in VPhysXJointKindDesc.h.
class VPhysXNxJointDesc : public VPhysXJointDesc {
public:
    void TransformBy(const physics::NxMat34& matPose, const physics::NxVec3& vScale) override;
    void Fields(VPhysXRecord& record) override;

    /// Places the joint in the world for an instance of this pose and scale. The description's actors must be set
    /// already; without either, the common part is left alone.
    virtual void FillNxJointDesc(physics::NxJointDesc& nxDesc, const physics::NxMat34& matPose,
                                 const physics::NxVec3& vScale) const;

    /// The pooled name of the actor within each object; null is the object's first.
    std::array<const char*, 2> m_aActorNames{};
    /// Never stored. When either is set, both count instead of the names.
    std::array<physics::NxActor*, 2> m_aActors{};

    physics::NxVec3 m_vGlobalAnchor; ///< Like the axis, in the frame of the object that owns the joint.
    physics::NxVec3 m_vGlobalAxis;   ///< While it is zero, the local axes count.
    std::array<physics::NxVec3, 2> m_aLocalAxes{physics::kAxisZ, physics::kAxisZ};
    std::array<physics::NxVec3, 2> m_aLocalNormals{physics::kAxisX, physics::kAxisX};
    float m_fMaxForce = physics::kLargestFloat;
    float m_fMaxTorque = physics::kLargestFloat;
    std::uint32_t m_uJointFlags = physics::kJointVisualization;
};
