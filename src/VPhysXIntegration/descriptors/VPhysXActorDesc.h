#pragma once

#include "VPhysXIntegration/base/VPhysXSerializer.h"
#include "platform/physics/desc/NxActorDesc.h"

/// One rigid body of a rigid-body object.
class VPhysXActorDesc final : public VPhysXSerializer {
public:
    /// Leaves the name and the pose as they are.
    void SetToDefault();
    void Fields(VPhysXRecord& record) override;

    /// Both reset the description first. The global pose, the body and the shapes are left to the caller.
    void FillNxActorDesc(physics::NxActorDesc& nxDesc) const;
    void FillNxBodyDesc(physics::NxBodyDesc& nxDesc) const;

    bool m_bHasBody = true; ///< False makes the actor static, and the next five fields meaningless.
    std::uint32_t m_uBodyFlags = physics::kDefaultBodyFlags;
    physics::NxVec3 m_vLinearVelocity;
    physics::NxVec3 m_vAngularVelocity;
    float m_fLinearDamping = 0.0f;
    float m_fAngularDamping = physics::kDefaultAngularDamping;

    std::uint32_t m_uActorFlags = 0;
    std::uint16_t m_nActorGroup = 0;
    float m_fDensity = 1.0f;
    physics::NxMat34 m_matPose;                     ///< Within the object.
    physics::NxVec3 m_vScale = physics::kUnitScale; ///< Of its shapes, on top of the instance's scale.
};
