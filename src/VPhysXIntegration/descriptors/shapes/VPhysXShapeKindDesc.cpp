/*
 * Supplies what differs between the shape kinds: how each geometry is stored, and how it becomes
 * an SDK geometry under a scale. The class template forwards to the GeometryFields and Instantiate
 * overloads, chosen at compile time by the geometry type, so a new kind needs one of each, an
 * explicit instantiation and an entry in Create. Convex meshes come from the engine's mesh manager
 * and height fields straight from the SDK, while the other kinds are plain values.
 */
#include "VPhysXIntegration/descriptors/shapes/VPhysXShapeKindDesc.h"

#include "VPhysXIntegration/descriptors/VPhysXDescFactory.h"
#include "VPhysXIntegration/engine/VPhysXEngine.h"
#include "VPhysXIntegration/streams/VPhysXMemoryReadBuffer.h"
#include "platform/physics/NxPhysicsSDK.h"

using namespace physics;

namespace {

constexpr std::size_t kSampleBytes = 4;
constexpr float kHeightFieldThickness = -1000.0f;
constexpr std::uint16_t kHoleMaterial = 11;

// The stored form of each geometry.

void GeometryFields(VPhysXRecord& record, NxPlane& plane)
{
    record.Value(plane.normal, plane.distance);
}

void GeometryFields(VPhysXRecord& record, NxSphereGeometry& sphere)
{
    record.Value(sphere.radius);
}

void GeometryFields(VPhysXRecord& record, NxBoxGeometry& box)
{
    record.Value(box.dimensions);
}

void GeometryFields(VPhysXRecord& record, NxCapsuleGeometry& capsule)
{
    record.Value(capsule.radius, capsule.height, capsule.flags);
}

void GeometryFields(VPhysXRecord& record, VPhysXConvexGeometry& convex)
{
    record.Value(convex.meshFlags);
    record.Blob(convex.cookedData);
}

void GeometryFields(VPhysXRecord& record, VPhysXHeightFieldGeometry& field)
{
    record.Value(field.rows, field.columns);
    // The sample count is worked out from the rows and columns, so those must be handled first.
    // The product is taken in 64 bits: 65536 by 65536 is 4294967296, which 32 bits would turn into
    // 0.
    record.Packed<kSampleBytes>(field.samples, static_cast<std::int64_t>(std::uint64_t{field.rows} * field.columns));
    record.Value(field.heightScale, field.rowScale, field.columnScale);
}

// Each geometry under a scale. What is round can only follow x, and a plane or height field nothing at all.

NxPlane Instantiate(const NxPlane& plane, const NxVec3&, const char*)
{
    return plane;
}

NxSphereGeometry Instantiate(const NxSphereGeometry& sphere, const NxVec3& vScale, const char*)
{
    // Radius 2 under the scale (3, 1, 1) becomes 6; y and z have no effect.
    return {sphere.radius * vScale.x};
}

NxBoxGeometry Instantiate(const NxBoxGeometry& box, const NxVec3& vScale, const char*)
{
    return {box.dimensions.scaledBy(vScale)};
}

NxCapsuleGeometry Instantiate(const NxCapsuleGeometry& capsule, const NxVec3& vScale, const char*)
{
    // Radius 1 and height 4 under the scale (2, 3, 5) become 2 and 12; z has no effect.
    return {capsule.radius * vScale.x, capsule.height * vScale.y, capsule.flags};
}

NxConvexGeometry Instantiate(const VPhysXConvexGeometry& convex, const NxVec3& vScale, const char* szName)
{
    VPhysXMemoryReadBuffer cooked(convex.cookedData);
    // The name is part of the key under which the manager shares the mesh, so shapes with one name
    // and nearly the same x scale get the same mesh. Without a name the manager ignores the scale.
    return {g_PhysXEngine.GetMeshManager().GetConvexMesh(cooked, szName, vScale.x), convex.meshFlags};
}

NxHeightFieldGeometry Instantiate(const VPhysXHeightFieldGeometry& field, const NxVec3&, const char*)
{
    const NxHeightFieldDesc desc{
        .rows = field.rows, .columns = field.columns, .samples = field.samples, .thickness = kHeightFieldThickness};
    NxPhysicsSDK* pSDK = g_PhysXEngine.GetSDK();
    // Each call creates another height field, since nothing here shares them. Without an SDK the
    // pointer is null, but the scales are still filled in.
    return {.heightField = pSDK ? pSDK->createHeightField(desc) : nullptr,
            .heightScale = field.heightScale,
            .rowScale = field.rowScale,
            .columnScale = field.columnScale,
            .holeMaterial = kHoleMaterial};
}

} // namespace

template <VPhysXShapeType kType, class Geometry>
std::unique_ptr<VPhysXShapeDesc> VPhysXShapeKindDesc<kType, Geometry>::Clone() const
{
    return std::make_unique<VPhysXShapeKindDesc>(*this);
}

template <VPhysXShapeType kType, class Geometry>
void VPhysXShapeKindDesc<kType, Geometry>::SetToDefault()
{
    VPhysXShapeKindDesc defaults;
    // The whole object is about to be overwritten, so the serializer's part, which includes the
    // name, is first copied into the defaults.
    defaults.VPhysXSerializer::operator=(*this);
    *this = defaults;
}

template <VPhysXShapeType kType, class Geometry>
void VPhysXShapeKindDesc<kType, Geometry>::Fields(VPhysXRecord& record)
{
    VPhysXShapeDesc::Fields(record);
    // The kind has a tag of its own between the common fields and the geometry. This call keeps
    // the record in step; the value is not used.
    Tag(record);
    GeometryFields(record, m_Geometry);
}

template <VPhysXShapeType kType, class Geometry>
NxShapeGeometry VPhysXShapeKindDesc<kType, Geometry>::CreateNxGeometry(const NxVec3& vScale) const
{
    return Instantiate(m_Geometry, vScale, GetName());
}

template <VPhysXShapeType kType, class Geometry>
std::optional<NxForceFieldGeometry>
VPhysXShapeKindDesc<kType, Geometry>::CreateNxForceFieldGeometry(const NxVec3& vScale) const
{
    // For the other kinds the first branch is discarded at compile time, so no mesh or height
    // field is created merely to be refused.
    if constexpr (std::is_constructible_v<NxForceFieldGeometry, Geometry>)
        return Instantiate(m_Geometry, vScale, GetName());
    else
        return std::nullopt;
}

// The member bodies are in this source file, so other files can link only against the kinds
// instantiated here.
template class VPhysXShapeKindDesc<VPhysXShapeType::Plane, NxPlane>;
template class VPhysXShapeKindDesc<VPhysXShapeType::Sphere, NxSphereGeometry>;
template class VPhysXShapeKindDesc<VPhysXShapeType::Box, NxBoxGeometry>;
template class VPhysXShapeKindDesc<VPhysXShapeType::Capsule, NxCapsuleGeometry>;
template class VPhysXShapeKindDesc<VPhysXShapeType::Convex, VPhysXConvexGeometry>;
template class VPhysXShapeKindDesc<VPhysXShapeType::HeightField, VPhysXHeightFieldGeometry>;

std::unique_ptr<VPhysXShapeDesc> VPhysXShapeDesc::Create(Type type)
{
    return CreateDescOfType<VPhysXShapeDesc, VPhysXPlaneShapeDesc, VPhysXSphereShapeDesc, VPhysXBoxShapeDesc,
                            VPhysXCapsuleShapeDesc, VPhysXConvexShapeDesc, VPhysXHeightFieldShapeDesc>(type);
}
