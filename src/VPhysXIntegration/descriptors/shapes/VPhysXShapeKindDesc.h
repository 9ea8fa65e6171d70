/*
 * Defines one final class template for the shape kinds, with aliases that tie each type value to
 * its geometry. Storing, cloning and creation run through the base class's virtual methods, so
 * callers can hold a VPhysXShapeDesc and need the template only to reach the geometry itself.
 */
#pragma once

#include "VPhysXIntegration/descriptors/shapes/VPhysXShapeDesc.h"

// Holds the cooked bytes and not an SDK mesh, so copying a descriptor creates no engine resource.
struct VPhysXConvexGeometry {
    std::uint32_t meshFlags = 0;
    std::vector<std::uint8_t> cookedData;
};

struct VPhysXHeightFieldGeometry {
    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
    std::vector<physics::NxHeightFieldSample> samples; ///< Rows times columns, row by row.
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
};

/// A shape of one kind: the common fields, and the geometry that sets the kind apart.
template <VPhysXShapeType kType, class Geometry>
class VPhysXShapeKindDesc final : public VPhysXShapeDesc {
public:
    // Gives the kind without an object, where GetType needs one.
    static constexpr Type kTypeId = kType;

    VPhysXShapeKindDesc() = default;
    explicit VPhysXShapeKindDesc(Geometry geometry) : m_Geometry(std::move(geometry)) {}

    Type GetType() const override { return kType; }
    std::unique_ptr<VPhysXShapeDesc> Clone() const override;
    void SetToDefault() override;
    void Fields(VPhysXRecord& record) override;

    Geometry m_Geometry;

private:
    // Resets the geometry alone, whereas SetToDefault also resets the flags, pose, group and
    // material index.
    void DiscardContent() override { m_Geometry = {}; }
    physics::NxShapeGeometry CreateNxGeometry(const physics::NxVec3& vScale) const override;
    std::optional<physics::NxForceFieldGeometry>
    CreateNxForceFieldGeometry(const physics::NxVec3& vScale) const override;
};

using VPhysXPlaneShapeDesc = VPhysXShapeKindDesc<VPhysXShapeType::Plane, physics::NxPlane>;
using VPhysXSphereShapeDesc = VPhysXShapeKindDesc<VPhysXShapeType::Sphere, physics::NxSphereGeometry>;
using VPhysXBoxShapeDesc = VPhysXShapeKindDesc<VPhysXShapeType::Box, physics::NxBoxGeometry>;
using VPhysXCapsuleShapeDesc = VPhysXShapeKindDesc<VPhysXShapeType::Capsule, physics::NxCapsuleGeometry>;
using VPhysXConvexShapeDesc = VPhysXShapeKindDesc<VPhysXShapeType::Convex, VPhysXConvexGeometry>;
using VPhysXHeightFieldShapeDesc = VPhysXShapeKindDesc<VPhysXShapeType::HeightField, VPhysXHeightFieldGeometry>;
