/*
 * Declares the fluid object and its read access to the particle buffers. The SDK fills the buffers
 * and counters; the getters return views cut to the current counts, which hold only until the
 * buffers are released.
 */
#pragma once

#include "VPhysXIntegration/objects/VPhysXObject.h"
#include "platform/physics/objects/NxFluid.h"

class VPhysXFluidObjectDesc;

/// A fluid, and the buffers in which it receives its particles.
class VPhysXFluidObject final : public VPhysXObject {
public:
    // Release must run here: by the time the base destructor runs, the call to OnRelease could no
    // longer reach this class. It does nothing if the object was released before.
    ~VPhysXFluidObject() override { Release(); }

    /// A fluid sleeps by being disabled.
    void PutToSleep() override { SetEnabled(false); }
    void WakeUp() override { SetEnabled(true); }
    // Without a fluid the object counts as asleep.
    bool IsSleeping() const override { return !m_pFluid || !m_pFluid->getFlag(physics::kFluidEnabled); }
    /// A fluid moves only by its emitters.
    void SetPose(const physics::NxMat34&) override {}
    /// The centre of its bounds, unrotated.
    physics::NxMat34 GetPose() const override;

    physics::NxFluid* GetNxFluid() const { return m_pFluid; }

    // The live count reported by the SDK, not the capacity of the buffers.
    std::size_t GetParticleCount() const { return m_Buffers.counters.particles; }
    // Each is empty unless the descriptor's particle-data flags asked for it.
    std::span<const physics::NxVec3> GetPositions() const { return Filled(m_Buffers.positions, GetParticleCount()); }
    std::span<const float> GetLives() const { return Filled(m_Buffers.lives, GetParticleCount()); } ///< Seconds left.
    std::span<const std::uint32_t> GetIds() const { return Filled(m_Buffers.ids, GetParticleCount()); }
    // Has a counter of its own, since the number of new ids is independent of the number of live
    // particles.
    std::span<const std::uint32_t> GetCreatedIds() const
    {
        return Filled(m_Buffers.createdIds, m_Buffers.counters.createdIds);
    }
    std::span<const std::uint32_t> GetDeletedIds() const
    {
        return Filled(m_Buffers.deletedIds, m_Buffers.counters.deletedIds);
    }

private:
    // The memory shared with the SDK: vectors for the particle data and counters that tell how
    // much of them is in use.
    struct Buffers {
        bool Allocate(const VPhysXFluidObjectDesc& desc);
        physics::NxParticleData Describe();

        std::vector<physics::NxVec3> positions;
        std::vector<physics::NxVec3> velocities;
        std::vector<float> lives;
        std::vector<float> densities;
        std::vector<std::uint32_t> ids;
        std::vector<std::uint32_t> flags;
        std::vector<physics::NxVec3> collisionNormals;
        std::vector<std::uint32_t> createdIds;
        std::vector<std::uint32_t> deletedIds;
        physics::NxParticleCounters counters;
    };

    // Cuts a buffer to its used front part. With room for 500 and a count of 120 the view has 120
    // elements; a buffer that was not asked for gives an empty view, because first(120) on an
    // empty span is undefined.
    template <class Value>
    static std::span<const Value> Filled(const std::vector<Value>& buffer, std::size_t count)
    {
        return std::span(buffer).first(buffer.empty() ? 0 : count);
    }

    bool OnCreate(const VPhysXObjectInstanceDesc& instance) override;
    void OnRelease() override;
    // SetCollisionChannel calls this only while the object has a scene; after a successful Create,
    // m_pFluid is set by then.
    void ApplyGroupMask(const physics::NxGroupsMask& mask) override { m_pFluid->setGroupsMask(mask); }
    void SetEnabled(bool bEnabled);

    // Null before creation and after release, which SetEnabled, IsSleeping and GetPose test for.
    physics::NxFluid* m_pFluid = nullptr;
    Buffers m_Buffers;
};
