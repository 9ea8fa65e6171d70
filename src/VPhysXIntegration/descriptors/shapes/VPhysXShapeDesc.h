#pragma once

#include "VPhysXIntegration/base/VPhysXSerializer.h"
#include "VPhysXIntegration/descriptors/VPhysXDescArray.h"
#include "platform/physics/desc/NxForceFieldDesc.h"

#include <optional>

enum class VPhysXShapeType : std::uint32_t { Plane = 1, Sphere = 2, Box = 3, Capsule = 4, Convex = 5, HeightField = 7 };

/// One collision shape of an actor, or one piece of a force field's volume. The kinds are in VPhysXShapeKindDesc.h.
class VPhysXShapeDesc : public VPhysXSerializer {
public:
    using Type = VPhysXShapeType;
    static constexpr const char* kLoadWarning = "Warning: Failed on loading VPhysXShapeDesc.";
    /// The material index of a shape that takes the scene's default material.
    static constexpr std::uint32_t kMaterialNone = 255;

    /// Null for an unknown type.
    static std::unique_ptr<VPhysXShapeDesc> Create(Type type);

    virtual ~VPhysXShapeDesc() = default;

    virtual Type GetType() const = 0;
    virtual std::unique_ptr<VPhysXShapeDesc> Clone() const = 0;
    /// Leaves the name as it is.
    virtual void SetToDefault() = 0;
    void Fields(VPhysXRecord& record) override;

    /// This creates the shape's mesh or height field, which the caller must see released; it is null in the
    /// description when the engine has no SDK or the data is missing.
    physics::NxShapeDesc CreateNxShapeDesc(const physics::NxVec3& vScale) const;
    void FillNxShapeDesc(physics::NxShapeDesc& nxDesc, const physics::NxVec3& vScale) const;

    /// Only spheres, boxes and capsules can bound a force field.
    std::optional<physics::NxForceFieldShapeDesc> CreateNxForceFieldShapeDesc() const;
    bool FillNxForceFieldShapeDesc(physics::NxForceFieldShapeDesc& nxDesc, const physics::NxVec3& vScale) const;

    bool IsMaterialNone() const { return m_nMaterialIndex == kMaterialNone; }
    void SetMaterialNone() { m_nMaterialIndex = kMaterialNone; }

    std::uint32_t m_uShapeFlags = physics::kShapeVisualization;
    physics::NxMat34 m_matLocalPose;
    std::uint32_t m_nCollisionGroup = 0; ///< An actor's shapes get their object's group instead.
    std::uint32_t m_nMaterialIndex = 0;  ///< Into the materials of the rigid-body descriptor.

protected:
    VPhysXShapeDesc() = default;
    VPhysXShapeDesc(const VPhysXShapeDesc&) = default;
    VPhysXShapeDesc& operator=(const VPhysXShapeDesc&) = default;

private:
    virtual physics::NxShapeGeometry CreateNxGeometry(const physics::NxVec3& vScale) const = 0;
    virtual std::optional<physics::NxForceFieldGeometry>
    CreateNxForceFieldGeometry(const physics::NxVec3& vScale) const = 0;
};

using VPhysXShapeDescArray = VPhysXDescArray<VPhysXShapeDesc>;

inline std::unique_ptr<VPhysXShapeDesc> CreateShapeDesc(VPhysXShapeType type)
{
    return VPhysXShapeDesc::Create(type);
}
