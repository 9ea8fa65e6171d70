#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXObjectDesc.h"
#include "platform/physics/desc/NxFluidDesc.h"

/// A fluid: its parameters, and which facts about each particle its object wants to receive.
class VPhysXFluidObjectDesc final : public VPhysXObjectDesc {
public:
    static constexpr Type kTypeId = Type::Fluid;

    // The particle-data flags.
    static constexpr std::uint32_t kPositions = 0x01;
    static constexpr std::uint32_t kVelocities = 0x02;
    static constexpr std::uint32_t kLives = 0x04;
    static constexpr std::uint32_t kDensities = 0x08;
    static constexpr std::uint32_t kIds = 0x10; ///< With the created and the deleted ids.
    static constexpr std::uint32_t kParticleFlags = 0x20;
    static constexpr std::uint32_t kCollisionNormals = 0x40;

    VPhysXFluidObjectDesc() { m_nCollisionGroup = kPhysXFluidGroup; }

    Type GetType() const override { return kTypeId; }
    std::unique_ptr<VPhysXObjectDesc> Clone() const override { return std::make_unique<VPhysXFluidObjectDesc>(*this); }
    void Fields(VPhysXRecord& record) override;

    void FillNxFluidDesc(physics::NxFluidDesc& nxDesc) const;

    physics::NxFluidParameters m_Parameters;
    std::uint32_t m_uParticleDataFlags = kPositions;
};
