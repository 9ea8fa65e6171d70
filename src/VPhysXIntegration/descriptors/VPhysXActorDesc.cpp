/*
 * Stores an actor's settings and copies them into the SDK's actor and body descriptions. Fields
 * fixes the stored order, for loading and saving alike.
 */
#include "VPhysXIntegration/descriptors/VPhysXActorDesc.h"

#include "VPhysXIntegration/base/VPhysXRecord.h"

void VPhysXActorDesc::SetToDefault()
{
    VPhysXActorDesc defaults;
    // The base part carries the name and the version, so both outlive the reset.
    defaults.VPhysXSerializer::operator=(*this);
    defaults.m_matPose = m_matPose;
    *this = defaults;
}

void VPhysXActorDesc::Fields(VPhysXRecord& record)
{
    VPhysXSerializer::Fields(record);
    const std::uint32_t tag = Tag(record, kPhysXVersion2);
    // Also taken after a failure, since Tag answers version 0 then.
    if (tag == kPhysXVersion0)
        return;

    record.Flag(m_bHasBody);
    if (m_bHasBody)
        record.Value(m_uBodyFlags, m_vLinearVelocity, m_vAngularVelocity, m_fLinearDamping, m_fAngularDamping);
    record.Value(m_uActorFlags);
    record.PaddedWord(m_nActorGroup);
    record.Value(m_fDensity, m_matPose);
    // A version 1 block ends before the scale, and m_vScale then keeps the value it had.
    if (tag == kPhysXVersion2)
        record.Value(m_vScale);
}

void VPhysXActorDesc::FillNxActorDesc(physics::NxActorDesc& nxDesc) const
{
    nxDesc = {};
    nxDesc.flags = m_uActorFlags;
    nxDesc.group = m_nActorGroup;
    nxDesc.density = m_fDensity;
    nxDesc.name = GetName();
}

void VPhysXActorDesc::FillNxBodyDesc(physics::NxBodyDesc& nxDesc) const
{
    nxDesc = {};
    nxDesc.flags = m_uBodyFlags;
    nxDesc.linearVelocity = m_vLinearVelocity;
    nxDesc.angularVelocity = m_vAngularVelocity;
    nxDesc.linearDamping = m_fLinearDamping;
    nxDesc.angularDamping = m_fAngularDamping;
}
