/*
 * Owns a fluid's emitters and passes particles from its caller to the receive buffers named in its
 * description. A delivery replaces the previous one: it cuts the list, rebuilds the bounds, fills
 * the buffers and writes the counters last.
 */
#include "platform/physics/objects/NxFluid.h"

#include <algorithm>
#include <functional>

namespace physics {
namespace {

/// Copies as many values as fit, and tells how many.
template <class Source, class Value, class Projection = std::identity>
std::uint32_t deliver(std::span<const Source> from, std::span<Value> to, Projection projection = {})
{
    // Five values into a span of three copy three; an empty span takes none and gives 0.
    const std::size_t count = std::min(from.size(), to.size());
    std::ranges::transform(from.first(count), to.begin(), std::identity{}, projection);
    return static_cast<std::uint32_t>(count);
}

} // namespace

NxFluid::NxFluid(const NxFluidDesc& desc) : NxDescribedObject(desc)
{
    setForceFieldMaterial(desc.parameters.forceFieldMaterial);
}

void NxFluid::setFlag(std::uint32_t flag, bool raised)
{
    std::uint32_t& flags = m_Desc.parameters.flags;
    flags = raised ? flags | flag : flags & ~flag;
}

NxFluidEmitter* NxFluid::createEmitter(const NxFluidEmitterDesc& desc)
{
    // Asked before anything is built, so a refusal returns null and leaves the fluid unchanged.
    if (!NxLedger::mayCreate(NxFluidEmitter::kKind))
        return nullptr;
    // Each emitter has its own allocation, so the returned handle stays valid when the vector
    // grows.
    return m_aEmitters.emplace_back(std::make_unique<NxFluidEmitter>(desc)).get();
}

bool NxFluid::releaseEmitter(const NxObject* emitter)
{
    // Compares addresses only, so null or another fluid's emitter removes nothing. A match is
    // destroyed here, and its handle is dead afterwards.
    return std::erase_if(m_aEmitters, [emitter](const auto& owned) { return owned.get() == emitter; }) != 0;
}

void NxFluid::deliverParticles(std::span<const NxParticle> particles, std::span<const std::uint32_t> createdIds,
                               std::span<const std::uint32_t> deletedIds)
{
    // Comes first so that bounds, buffers and the particle count all work from the same list.
    particles = particles.first(std::min<std::size_t>(particles.size(), m_Desc.parameters.maxParticles));

    m_Bounds = {};
    for (const NxParticle& particle : particles)
        m_Bounds.include(particle.position);

    const NxParticleData& data = m_Desc.particleData;
    deliver(particles, data.positions, &NxParticle::position);
    deliver(particles, data.velocities, &NxParticle::velocity);
    deliver(particles, data.lives, &NxParticle::life);
    deliver(particles, data.densities, &NxParticle::density);
    deliver(particles, data.ids, &NxParticle::id);
    deliver(particles, data.flags, &NxParticle::flags);
    deliver(particles, data.collisionNormals, &NxParticle::collisionNormal);

    // These calls also fill the id buffers, so they must run even when there are no counters to
    // write.
    const NxParticleCounters counters{static_cast<std::uint32_t>(particles.size()),
                                      deliver(createdIds, data.createdIds), deliver(deletedIds, data.deletedIds)};
    if (data.counters)
        *data.counters = counters;
}

} // namespace physics
