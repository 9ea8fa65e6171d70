/*
 * Describes a fluid and, separately, the emitters that are added to it once it exists. NxFluid
 * copies its description: setFlag changes the flags in that copy, while deliverParticles reads the
 * particle limit from it and writes through its spans into the caller's buffers.
 */
#pragma once

#include "platform/physics/NxMath.h"

#include <span>

namespace physics {

class NxShape;

inline constexpr std::uint32_t kFluidVisualization = 0x1;
inline constexpr std::uint32_t kFluidEnabled = 0x8;
inline constexpr std::uint32_t kFluidHardware = 0x10;

// These bits belong in collisionMethod and not in flags, where 0x1 means kFluidVisualization.
inline constexpr std::uint32_t kFluidCollidesWithStatic = 0x1;
inline constexpr std::uint32_t kFluidCollidesWithDynamic = 0x2;

enum class NxFluidSimulationMethod : std::uint32_t { ParticleHydrodynamics = 1, NoParticleInteraction = 2 };

/// How particles behave on touching one class of shapes.
struct NxFluidContact {
    float restitution = 0.5f;
    float dynamicFriction = 0.5f;
    float staticFriction = 0.5f;
    float attraction = 0.0f;
};

struct NxFluidParameters {
    // A delivery is cut to this many before anything is stored: of 40000 particles handed over,
    // the first 32767 are kept.
    std::uint32_t maxParticles = 32767;
    std::uint32_t reservedParticles = 0;
    float restParticlesPerMeter = 50.0f;
    float restDensity = 1000.0f;
    float kernelRadiusMultiplier = 1.2f;
    float motionLimitMultiplier = 3.6f;
    float collisionDistanceMultiplier = 0.12f;
    std::uint32_t packetSizeMultiplier = 16;
    float stiffness = 20.0f;
    float viscosity = 6.0f;
    float surfaceTension = 0.0f;
    float damping = 0.0f;
    float fadeInTime = 0.0f;
    NxVec3 externalAcceleration;
    NxPlane projectionPlane{.normal = kAxisZ};
    // Only the two frictions differ from the defaults of NxFluidContact; restitution stays 0.5 and
    // attraction 0.
    NxFluidContact staticShapes{.dynamicFriction = 0.05f, .staticFriction = 0.05f};
    NxFluidContact dynamicShapes;
    float collisionResponseCoefficient = 0.2f;
    NxFluidSimulationMethod simulationMethod = NxFluidSimulationMethod::ParticleHydrodynamics;
    std::uint32_t collisionMethod = kFluidCollidesWithStatic | kFluidCollidesWithDynamic;
    std::uint16_t forceFieldMaterial = 0;
    std::uint32_t flags = kFluidVisualization | kFluidEnabled | kFluidHardware;
};

/// How much of a fluid's receive buffers is filled.
struct NxParticleCounters {
    // Counts the particles left after the cut to maxParticles, whereas the two id counts tell how
    // many ids were copied.
    std::uint32_t particles = 0;
    std::uint32_t createdIds = 0;
    std::uint32_t deletedIds = 0;
};

/// The caller's buffers that receive a fluid's particles; they must outlive the fluid. An empty one is not written.
struct NxParticleData {
    // Each per-particle span is filled from the front up to its own length, so the same index
    // means the same particle in all of them.
    std::span<NxVec3> positions;
    std::span<NxVec3> velocities;
    std::span<float> lives;
    std::span<float> densities;
    std::span<std::uint32_t> ids;
    std::span<std::uint32_t> flags;
    std::span<NxVec3> collisionNormals;
    std::span<std::uint32_t> createdIds;
    std::span<std::uint32_t> deletedIds;
    NxParticleCounters* counters = nullptr;
};

struct NxFluidDesc {
    NxFluidParameters parameters;
    NxParticleData particleData;
    std::uint16_t collisionGroup = 0;
};

struct NxFluidEmitterParameters {
    NxMat34 relativePose;
    std::uint32_t type = 1;
    std::uint32_t maxParticles = 0;
    std::uint32_t shape = 1;
    float dimensionX = 0.25f;
    float dimensionY = 0.25f;
    NxVec3 randomPosition;
    float randomAngle = 0.0f;
    float fluidVelocityMagnitude = 1.0f;
    float rate = 100.0f;
    float particleLifetime = 0.0f;
    float repulsionCoefficient = 1.0f;
    std::uint32_t flags = 25;
};

struct NxFluidEmitterDesc {
    NxFluidEmitterParameters parameters;
    // Only the pointer is held here, which does not keep the shape alive.
    const NxShape* frameShape = nullptr; ///< what the relative pose is relative to; null is the world
};

} // namespace physics
