#pragma once

#include "VPhysXIntegration/descriptors/joints/VPhysXJointDesc.h"
#include "platform/physics/desc/NxFluidDesc.h"

/// Lets a fluid pour from a rigid body.
class VPhysXFluidEmitterDesc final : public VPhysXJointDesc {
public:
    static constexpr Type kTypeId = Type::FluidEmitter;

    Type GetType() const override { return kTypeId; }
    void CopyTo(VPhysXJointDesc& target) const override { CopyWithinKind(*this, target); }
    void Fields(VPhysXRecord& record) override;

    physics::NxFluidEmitterParameters m_Parameters;
    /// Pooled. The emitter follows this actor's first shape; null is the body's first actor.
    const char* m_szFrameActorName = nullptr;
};
