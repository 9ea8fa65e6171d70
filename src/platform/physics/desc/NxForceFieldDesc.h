#pragma once

#include "platform/physics/desc/NxShapeDesc.h"

#include <vector>

namespace physics {

class NxForceFieldLinearKernel;

/// A field's strength is scaled for each pair of the field's variety and an object's material. Zero is the default.
using NxForceFieldVariety = std::uint16_t;
using NxForceFieldMaterial = std::uint16_t;

/// What a field can push; the order of every per-target array.
enum class NxForceFieldTarget { RigidBody, Cloth, Fluid, SoftBody };
inline constexpr std::size_t kForceFieldTargetCount = 4;

enum class NxForceFieldCoordinates : std::uint32_t { Cartesian, Spherical, Cylindrical };
enum class NxForceFieldInteraction : std::uint32_t { Gravitational = 2, Ordinary = 3, None = 4 };
using NxForceFieldInteractions = std::array<NxForceFieldInteraction, kForceFieldTargetCount>;

constexpr NxForceFieldInteractions sameForAllTargets(NxForceFieldInteraction interaction)
{
    return {interaction, interaction, interaction, interaction};
}

inline constexpr std::uint32_t kDefaultForceFieldFlags = 0x1e0;

struct NxForceFieldLinearKernelDesc {
    NxVec3 constant;
    NxMat33 positionMultiplier = NxMat33::diagonal(0.0f);
    NxVec3 positionTarget;
    NxMat33 velocityMultiplier = NxMat33::diagonal(0.0f);
    NxVec3 velocityTarget;
    float torusRadius = 1.0f;
    NxVec3 falloffLinear;
    NxVec3 falloffQuadratic;
    NxVec3 noise;
};

using NxForceFieldGeometry = std::variant<NxSphereGeometry, NxBoxGeometry, NxCapsuleGeometry>;

/// A piece of the volume in which a field acts.
struct NxForceFieldShapeDesc {
    NxForceFieldGeometry geometry;
    NxMat34 pose;
    const char* name = nullptr;
};

struct NxForceFieldDesc {
    NxMat34 pose;
    const NxForceFieldLinearKernel* kernel = nullptr;
    std::vector<NxForceFieldShapeDesc> shapes;
    NxForceFieldCoordinates coordinates = NxForceFieldCoordinates::Cartesian;
    NxForceFieldInteractions interactions = sameForAllTargets(NxForceFieldInteraction::Ordinary);
    std::uint32_t flags = kDefaultForceFieldFlags;
    std::uint16_t group = 0;
};

} // namespace physics
