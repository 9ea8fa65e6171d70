#pragma once

#include <cstdint>

/// The kinds of object descriptor, and of the objects that are made from them.
enum class VPhysXObjectType : std::uint32_t {
    None = 0,
    RigidBody = 1, ///< Constructed directly; no factory makes it.
    GenericRigidBody = 10,
    StaticRigidBody = 11,
    DynamicRigidBody = 12,
    TerrainRigidBody = 13,
    ModelRigidBody = 14,
    Cloth = 30,
    Fluid = 40,
    ForceField = 50,
    UpForceField = 51,
    WindForceField = 52,
    LiftForceField = 53,
    ExplosionForceField = 54,
    PulseForceField = 55,
    VortexForceField = 56,
    Compound = 100,
    ClothAttacher = 101,
    FluidAttacher = 102,
    RigidAttacher = 103,
    Attacher = 110,
};

/// Any rigid body but the terrain: one that things can be attached to, or that can be dragged.
constexpr bool IsAttachableRigidBody(VPhysXObjectType type)
{
    using enum VPhysXObjectType;
    return type == RigidBody || type == GenericRigidBody || type == StaticRigidBody || type == DynamicRigidBody
           || type == ModelRigidBody;
}

// The collision groups that kinds start in.
inline constexpr std::uint32_t kPhysXClothGroup = 10;
inline constexpr std::uint32_t kPhysXClothAttacherGroup = 11;
inline constexpr std::uint32_t kPhysXFluidGroup = 20;
inline constexpr std::uint32_t kPhysXAttacherGroup = 25;
