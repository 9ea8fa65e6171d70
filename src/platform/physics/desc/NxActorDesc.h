/*
 * Holds the plain data from which an actor is built: a pose, shapes and, for a dynamic actor, a
 * body. NxActor copies the whole description and later changes the pose and the body flags in that
 * copy, so the caller's own description stays as it was.
 */
#pragma once

#include "platform/physics/desc/NxShapeDesc.h"

#include <optional>
#include <vector>

namespace physics {

inline constexpr std::uint32_t kBodyDisableGravity = 0x1;
inline constexpr std::uint32_t kBodyKinematic = 0x80;
inline constexpr std::uint32_t kBodyVisualization = 0x100;
inline constexpr std::uint32_t kBodyEnergySleepTest = 0x800;

// Gives 0x900, so a default body has neither the gravity-disabling bit nor the kinematic bit set.
inline constexpr std::uint32_t kDefaultBodyFlags = kBodyVisualization | kBodyEnergySleepTest;
inline constexpr float kDefaultAngularDamping = 0.05f;

/// What makes an actor dynamic. A negative limit stands for the SDK's own.
struct NxBodyDesc {
    NxMat34 massLocalPose;
    NxVec3 massSpaceInertia;
    float mass = 0.0f;
    NxVec3 linearVelocity;
    NxVec3 angularVelocity;
    float wakeUpCounter = kDefaultWakeUpCounter;
    float linearDamping = 0.0f;
    float angularDamping = kDefaultAngularDamping;
    float maxAngularVelocity = -1.0f;
    float motionThreshold = 0.0f;
    std::uint32_t flags = kDefaultBodyFlags;
    float sleepLinearVelocity = -1.0f;
    float sleepAngularVelocity = -1.0f;
    std::uint32_t solverIterations = 4;
    float sleepEnergyThreshold = -1.0f;
    float sleepDamping = 0.0f;
    float contactReportThreshold = kLargestFloat;
};

struct NxActorDesc {
    NxMat34 globalPose;
    std::optional<NxBodyDesc> body; ///< without one the actor is static
    float density = 0.0f;
    std::uint32_t flags = 0;
    std::uint16_t group = 0;
    const char* name = nullptr;
    // NxActor makes one NxShape from each entry, in this order, once in its constructor.
    std::vector<NxShapeDesc> shapes;
};

} // namespace physics
