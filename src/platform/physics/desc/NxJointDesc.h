/*
 * Describes joints of every kind with one type. What all kinds share, such as actors, anchors,
 * axes and breaking limits, lies directly in NxJointDesc, and what only one kind needs lies in the
 * variant at its end. The type and the alternative held there are set separately, so a change to
 * one has to go with a change to the other.
 */
#pragma once

#include "platform/physics/NxMath.h"

#include <variant>

namespace physics {

class NxActor;

// D6, Distance, Pulley, Revolute and Spherical have parameter structs of their own; the other four
// kinds go with NxPlainJointParameters.
enum class NxJointType { Cylindrical, D6, Distance, Fixed, PointInPlane, Prismatic, Pulley, Revolute, Spherical };
enum class NxJointMotion : std::uint32_t { Locked, Limited, Free };

inline constexpr std::uint32_t kJointVisualization = 0x2;
inline constexpr float kDefaultProjectionAngle = 0.0872f;

struct NxJointLimit {
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 1.0f;
};

struct NxJointSoftLimit {
    float value = 0.0f;
    float restitution = 0.0f;
    float spring = 0.0f;
    float damping = 0.0f;
};

// Both ends share one limit type: NxJointSoftLimit for the twist of a D6 joint, NxJointLimit for
// revolute and spherical joints.
template <class Limit>
struct NxLimitPair {
    Limit low;
    Limit high;
};

struct NxSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;
};

struct NxMotor {
    float velocityTarget = kLargestFloat;
    float maxForce = 0.0f;
    std::uint32_t freeSpin = 0;
};

struct NxJointDrive {
    std::uint32_t driveType = 0;
    float spring = 0.0f;
    float damping = 0.0f;
    float forceLimit = kLargestFloat;
};

/// Of the kinds that an anchor and an axis describe fully.
struct NxPlainJointParameters {};

// By default the three positions are locked and the three rotations are free, so the two sides
// share a point and turn freely about it.
struct NxD6JointParameters {
    /// Along x, y and z, then about swing 1, swing 2 and twist.
    std::array<NxJointMotion, 6> motions{NxJointMotion::Locked, NxJointMotion::Locked, NxJointMotion::Locked,
                                         NxJointMotion::Free,   NxJointMotion::Free,   NxJointMotion::Free};
    // One limit serves x, y and z together, though each of them has its own entry in motions.
    NxJointSoftLimit linearLimit;
    NxJointSoftLimit swing1Limit;
    NxJointSoftLimit swing2Limit;
    NxLimitPair<NxJointSoftLimit> twistLimit;
    /// x, y, z, swing, twist and slerp.
    std::array<NxJointDrive, 6> drives;
    NxVec3 drivePosition;
    NxQuat driveOrientation;
    NxVec3 driveLinearVelocity;
    NxVec3 driveAngularVelocity;
    std::uint32_t projectionMode = 0;
    float projectionDistance = 0.1f;
    float projectionAngle = kDefaultProjectionAngle;
    float gearRatio = 1.0f;
    std::uint32_t flags = 0;
};

struct NxDistanceJointParameters {
    float maxDistance = 0.0f;
    float minDistance = 0.0f;
    NxSpring spring;
    std::uint32_t flags = 0;
};

struct NxPulleyJointParameters {
    std::array<NxVec3, 2> pulleys;
    float distance = 0.0f;
    float stiffness = 1.0f;
    float ratio = 1.0f;
    std::uint32_t flags = 0;
    NxMotor motor;
};

struct NxRevoluteJointParameters {
    NxLimitPair<NxJointLimit> limit;
    NxMotor motor;
    NxSpring spring;
    float projectionDistance = 1.0f;
    float projectionAngle = kDefaultProjectionAngle;
    std::uint32_t flags = 0;
    std::uint32_t projectionMode = 0;
};

struct NxSphericalJointParameters {
    NxVec3 swingAxis = kAxisZ;
    float projectionDistance = 1.0f;
    NxLimitPair<NxJointLimit> twistLimit;
    NxJointLimit swingLimit;
    NxSpring twistSpring;
    NxSpring swingSpring;
    NxSpring jointSpring;
    std::uint32_t flags = 0;
    std::uint32_t projectionMode = 0;
};

/// A joint of any kind. Each pair holds one entry for each side, in the frame of that side's actor.
struct NxJointDesc {
    NxJointType type = NxJointType::Fixed;
    std::array<NxActor*, 2> actors{}; ///< a null actor is the world
    // These are numbers in the space of the actors above, so the actors come first; putting in
    // another actor later leaves the old numbers standing. On the side of a null actor they are
    // world coordinates.
    std::array<NxVec3, 2> localAnchors;
    std::array<NxVec3, 2> localAxes{kAxisZ, kAxisZ};
    // Axis and normal start at right angles, along z and x. Assigning localAxes directly does not
    // turn the normals with them.
    std::array<NxVec3, 2> localNormals{kAxisX, kAxisX};
    float maxForce = kLargestFloat;
    float maxTorque = kLargestFloat;
    std::uint32_t jointFlags = kJointVisualization;
    // A new description holds NxPlainJointParameters, the first alternative, which agrees with the
    // default type Fixed.
    std::variant<NxPlainJointParameters, NxD6JointParameters, NxDistanceJointParameters, NxPulleyJointParameters,
                 NxRevoluteJointParameters, NxSphericalJointParameters>
        parameters;
};

} // namespace physics
