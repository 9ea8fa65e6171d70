/*
 * Describes a cloth by its mesh, its pose, its simulation parameters and the buffers that receive
 * its result. NxCloth copies the description, but the spans and the counters pointer in the copy
 * still refer to the caller's memory.
 */
#pragma once

#include "platform/physics/NxMath.h"

#include <span>

namespace physics {

class NxClothMesh;

inline constexpr std::uint32_t kClothVisualization = 0x10;
inline constexpr std::uint32_t kClothGravity = 0x20;
inline constexpr std::uint32_t kClothTearable = 0x1000;
inline constexpr std::uint32_t kClothHardware = 0x2000;

struct NxClothParameters {
    float thickness = 0.01f;
    float density = 1.0f;
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    float toFluidResponseCoefficient = 1.0f;
    float fromFluidResponseCoefficient = 1.0f;
    float minAdhereVelocity = 1.0f;
    std::uint32_t solverIterations = 5;
    NxVec3 externalAcceleration;
    NxVec3 windAcceleration;
    float wakeUpCounter = kDefaultWakeUpCounter;
    float sleepLinearVelocity = -1.0f;
    std::uint16_t forceFieldMaterial = 0;
    NxBounds3 validBounds;
    float relativeGridSpacing = 0.25f;
    // Assigning another bit alone drops gravity; kClothGravity | kClothTearable gives 0x1020 and
    // keeps both.
    std::uint32_t flags = kClothGravity;
};

/// How much of a cloth's receive buffers is filled.
struct NxMeshCounters {
    std::uint32_t vertices = 0;
    std::uint32_t indices = 0;
    std::uint32_t parentIndices = 0;
    std::uint32_t dirtyBuffers = 0;
};

/// The caller's buffers that receive a cloth's mesh; they must outlive the cloth.
struct NxMeshData {
    // NxCloth takes the length of this span as its particle count, so a span of 200 entries makes
    // an attachment hold vertices 0 to 199.
    std::span<NxVec3> positions;
    std::span<NxVec3> normals;
    std::span<std::uint32_t> indices;
    std::span<std::uint32_t> parentIndices;
    NxMeshCounters* counters = nullptr;
};

struct NxClothDesc {
    // The cloth counts one reference on this mesh for as long as it lives; null counts nothing.
    NxClothMesh* clothMesh = nullptr;
    NxMat34 globalPose;
    NxClothParameters parameters;
    NxMeshData meshData;
    std::uint16_t collisionGroup = 0;
};

} // namespace physics
