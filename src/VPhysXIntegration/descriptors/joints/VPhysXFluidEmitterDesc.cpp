/*
 * Stores an emitter behind the fields that all connectors share: its parameters member by member,
 * then the name of the actor it follows. Moving a call or an argument changes the stored layout.
 */
#include "VPhysXIntegration/descriptors/joints/VPhysXFluidEmitterDesc.h"

void VPhysXFluidEmitterDesc::Fields(VPhysXRecord& record)
{
    VPhysXJointDesc::Fields(record);
    ExactTag(record);

    physics::NxFluidEmitterParameters& emitter = m_Parameters;
    record.Value(emitter.relativePose, emitter.type, emitter.maxParticles, emitter.shape);
    record.Value(emitter.dimensionX, emitter.dimensionY, emitter.randomPosition, emitter.randomAngle);
    record.Value(emitter.fluidVelocityMagnitude, emitter.rate, emitter.particleLifetime, emitter.repulsionCoefficient,
                 emitter.flags);
    record.Name(m_szFrameActorName);
}
