/*
 * Loads and saves the kernel, shapes and settings of a force field, and turns all but the kernel
 * and the scales into an SDK descriptor.
 */
#include "VPhysXIntegration/descriptors/objects/VPhysXForceFieldDesc.h"

void VPhysXForceFieldDesc::Fields(VPhysXRecord& record)
{
    // The inherited part comes first in the record, ahead of this class's own tag.
    VPhysXObjectDesc::Fields(record);
    ExactTag(record);
    if (record.IsReading())
        Release();

    record.Value(m_Kernel.constant, m_Kernel.positionMultiplier, m_Kernel.positionTarget);
    record.Value(m_Kernel.velocityMultiplier, m_Kernel.velocityTarget, m_Kernel.torusRadius);
    record.Value(m_Kernel.falloffLinear, m_Kernel.falloffQuadratic, m_Kernel.noise);
    m_aShapeDescs.Fields(record);
    record.Value(m_eCoordinates, m_aInteractions, m_aScales, m_uFlags);
}

void VPhysXForceFieldDesc::FillNxForceFieldDesc(physics::NxForceFieldDesc& nxDesc) const
{
    // Shapes are appended to those nxDesc already has, and an empty result from a shape is
    // skipped.
    for (const auto& pShape : m_aShapeDescs) {
        if (const auto nxShape = pShape->CreateNxForceFieldShapeDesc())
            nxDesc.shapes.push_back(*nxShape);
    }
    nxDesc.coordinates = m_eCoordinates;
    nxDesc.interactions = m_aInteractions;
    nxDesc.flags = m_uFlags;
    nxDesc.group = static_cast<std::uint16_t>(m_nCollisionGroup);
}
