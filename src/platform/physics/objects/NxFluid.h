#pragma once

#include "platform/physics/desc/NxFluidDesc.h"
#include "platform/physics/objects/NxObject.h"
#include "platform/physics/objects/NxTraits.h"

#include <memory>
#include <vector>

namespace physics {

/// A source of particles; it belongs to its fluid.
class NxFluidEmitter final : public NxDescribedObject<NxObjectKind::FluidEmitter, NxFluidEmitterDesc> {
    using NxDescribedObject::NxDescribedObject;
};

struct NxParticle {
    std::uint32_t id = 0;
    NxVec3 position{};
    float life = 0.0f;
    NxVec3 velocity{};
    float density = 0.0f;
    std::uint32_t flags = 0;
    NxVec3 collisionNormal{};
};

/// A fluid. It makes no particles of its own, but passes on those that it is handed.
class NxFluid final : public NxDescribedObject<NxObjectKind::Fluid, NxFluidDesc>,
                      public NxFilterable,
                      public NxForceFieldReceiver {
public:
    explicit NxFluid(const NxFluidDesc& desc);

    bool getFlag(std::uint32_t flag) const { return (m_Desc.parameters.flags & flag) != 0; }
    void setFlag(std::uint32_t flag, bool raised);

    /// Around the particles that were delivered last.
    const NxBounds3& getWorldBounds() const { return m_Bounds; }

    NxFluidEmitter* createEmitter(const NxFluidEmitterDesc& desc);
    /// False when it is no emitter of this fluid.
    bool releaseEmitter(const NxObject* emitter);
    std::span<const std::unique_ptr<NxFluidEmitter>> getEmitters() const { return m_aEmitters; }

    /// Fills the receive buffers as a step of a solver would. What does not fit is dropped.
    void deliverParticles(std::span<const NxParticle> particles, std::span<const std::uint32_t> createdIds = {},
                          std::span<const std::uint32_t> deletedIds = {});

private:
    std::vector<std::unique_ptr<NxFluidEmitter>> m_aEmitters;
    NxBounds3 m_Bounds;
};

} // namespace physics
