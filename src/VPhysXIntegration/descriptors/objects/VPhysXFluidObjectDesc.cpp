/*
 * Stores a fluid's parameters with its particle-data flags, and hands the parameters and the
 * collision group to the SDK descriptor.
 */
#include "VPhysXIntegration/descriptors/objects/VPhysXFluidObjectDesc.h"

using namespace physics;

namespace {

// Loading and saving share this list, so the order of the calls is the stored layout; moving one
// would put saved values into the wrong fields.
void ParameterFields(VPhysXRecord& record, NxFluidParameters& fluid)
{
    record.Value(fluid.maxParticles, fluid.reservedParticles, fluid.restParticlesPerMeter, fluid.restDensity);
    record.Value(fluid.kernelRadiusMultiplier, fluid.motionLimitMultiplier, fluid.collisionDistanceMultiplier,
                 fluid.packetSizeMultiplier);
    record.Value(fluid.stiffness, fluid.viscosity, fluid.surfaceTension, fluid.damping, fluid.fadeInTime);
    record.Value(fluid.externalAcceleration, fluid.projectionPlane);
    for (NxFluidContact* pContact : {&fluid.staticShapes, &fluid.dynamicShapes})
        record.Value(pContact->restitution, pContact->dynamicFriction, pContact->staticFriction, pContact->attraction);
    record.Value(fluid.collisionResponseCoefficient, fluid.simulationMethod, fluid.collisionMethod);
    record.PaddedWord(fluid.forceFieldMaterial);
    record.Value(fluid.flags);
}

} // namespace

void VPhysXFluidObjectDesc::Fields(VPhysXRecord& record)
{
    VPhysXObjectDesc::Fields(record);
    ExactTag(record);
    ParameterFields(record, m_Parameters);
    record.Value(m_uParticleDataFlags);
}

// Overwrites just the parameters and the group, of which the low 16 bits are kept. The
// particle-data flags are not passed on here.
void VPhysXFluidObjectDesc::FillNxFluidDesc(NxFluidDesc& nxDesc) const
{
    nxDesc.parameters = m_Parameters;
    nxDesc.collisionGroup = static_cast<std::uint16_t>(m_nCollisionGroup);
}
