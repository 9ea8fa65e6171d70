#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXObjectDesc.h"
#include "VPhysXIntegration/descriptors/shapes/VPhysXShapeDesc.h"

/// The general force field: a kernel that pushes whatever is inside its shapes. Ready-made kinds are in
/// VPhysXForceFieldKindDesc.h.
class VPhysXForceFieldDesc : public VPhysXObjectDesc {
public:
    static constexpr Type kTypeId = Type::ForceField;

    /// How strongly the field acts on each `physics::NxForceFieldTarget`.
    using Scales = std::array<float, physics::kForceFieldTargetCount>;
    static constexpr Scales kUnitScales{1.0f, 1.0f, 1.0f, 1.0f};

    Type GetType() const override { return kTypeId; }
    std::unique_ptr<VPhysXObjectDesc> Clone() const override { return std::make_unique<VPhysXForceFieldDesc>(*this); }
    void Release() override { m_aShapeDescs.Release(); }
    void Fields(VPhysXRecord& record) override;

    /// Shapes that cannot bound a field are left out. The kernel and the pose are left to the caller.
    void FillNxForceFieldDesc(physics::NxForceFieldDesc& nxDesc) const;

    physics::NxForceFieldLinearKernelDesc m_Kernel;
    VPhysXShapeDescArray m_aShapeDescs;
    physics::NxForceFieldCoordinates m_eCoordinates = physics::NxForceFieldCoordinates::Cartesian;
    physics::NxForceFieldInteractions m_aInteractions =
        physics::sameForAllTargets(physics::NxForceFieldInteraction::Ordinary);
    Scales m_aScales = kUnitScales;
    std::uint32_t m_uFlags = physics::kDefaultForceFieldFlags;
};
