/*
 * Turns the fields that all shapes share into the SDK's shape and force-field descriptions. The
 * Fill methods do the work and the Create methods wrap them. The geometry comes from the virtual
 * hooks of the concrete kind, which get the same scale as the local pose.
 */
#include "VPhysXIntegration/descriptors/shapes/VPhysXShapeDesc.h"

using namespace physics;

void VPhysXShapeDesc::Fields(VPhysXRecord& record)
{
    VPhysXSerializer::Fields(record);
    const std::uint32_t tag = Tag(record);
    // Version 0 stores none of these fields, so they keep their present values, as they do when
    // the version is refused.
    if (tag != kPhysXVersion0 && record.Check(tag == kPhysXVersion1, "unknown version"))
        record.Value(m_uShapeFlags, m_matLocalPose, m_nCollisionGroup, m_nMaterialIndex);
}

NxShapeDesc VPhysXShapeDesc::CreateNxShapeDesc(const NxVec3& vScale) const
{
    NxShapeDesc nxDesc;
    FillNxShapeDesc(nxDesc, vScale);
    return nxDesc;
}

void VPhysXShapeDesc::FillNxShapeDesc(NxShapeDesc& nxDesc, const NxVec3& vScale) const
{
    nxDesc = {};
    nxDesc.geometry = CreateNxGeometry(vScale);
    nxDesc.shapeFlags = GetType() == Type::HeightField ? m_uShapeFlags & ~kShapeVisualization : m_uShapeFlags;
    nxDesc.localPose = m_matLocalPose.withScaledTranslation(vScale);
    // Both numbers are cut to 16 bits, so 65536 would arrive as 0, while kMaterialNone (255)
    // passes unchanged.
    nxDesc.group = static_cast<std::uint16_t>(m_nCollisionGroup);
    nxDesc.materialIndex = static_cast<std::uint16_t>(m_nMaterialIndex);
    nxDesc.name = GetName();
}

std::optional<NxForceFieldShapeDesc> VPhysXShapeDesc::CreateNxForceFieldShapeDesc() const
{
    NxForceFieldShapeDesc nxDesc;
    if (!FillNxForceFieldShapeDesc(nxDesc, kUnitScale))
        return std::nullopt;
    return nxDesc;
}

bool VPhysXShapeDesc::FillNxForceFieldShapeDesc(NxForceFieldShapeDesc& nxDesc, const NxVec3& vScale) const
{
    const std::optional<NxForceFieldGeometry> geometry = CreateNxForceFieldGeometry(vScale);
    // A kind without force-field geometry leaves the caller's description untouched.
    if (geometry)
        nxDesc = {*geometry, m_matLocalPose.withScaledTranslation(vScale), GetName()};
    return geometry.has_value();
}
