#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXCompoundObjectDesc.h"

/// A compound with rigid parts that its user moves, and that the other components hang from. The kinds for cloth
/// and fluid are in VPhysXAttacherKindDesc.h.
class VPhysXAttacherDesc : public VPhysXCompoundObjectDesc {
public:
    static constexpr Type kTypeId = Type::Attacher;
    static constexpr const char* kAttacherName = "VPhysXAttacher_Attacher";
    static constexpr const char* kAttachedFluidName = "VPhysXAttacher_Attached_FLUID";

    Type GetType() const override { return kTypeId; }
    void Fields(VPhysXRecord& record) override;

    /// Whether it has the named components that its kind needs: a rigid part, and the cloth or the fluid.
    bool IsReadyToCreate() const;
    /// A ready cloth attacher without joints gets one attachment for each pair of rigid part and cloth.
    void PrepareJoints();

    /// Adds a clone of a rigid body, in the collision group of attached parts. False for any other kind or a null name.
    bool AddAttacherComponent(const VPhysXObjectDesc& desc, const char* szName, const physics::NxMat34& matPose = {});
    /// Adds the part named `kAttacherName`.
    bool AddAttacher(const VPhysXObjectDesc& desc, const physics::NxMat34& matPose = {})
    {
        return AddAttacherComponent(desc, kAttacherName, matPose);
    }
    /// Adds a part, and an emitter that pours the component `kAttachedFluidName` from it.
    bool AddAttachedFluid(const VPhysXObjectDesc& part, const physics::NxFluidEmitterParameters& emitter,
                          const char* szName);
};
