/*
 * Stores the part that all actor joints share, and places it in the world. The anchor and axis are
 * kept in the owner's frame until an instance supplies its pose and scale.
 */
#include "VPhysXIntegration/descriptors/joints/VPhysXNxJointDesc.h"

#include "platform/physics/NxUtilLib.h"

using namespace physics;

void VPhysXNxJointDesc::TransformBy(const NxMat34& matPose, const NxVec3& vScale)
{
    m_vGlobalAnchor = matPose * m_vGlobalAnchor.scaledBy(vScale);
    // A direction is only rotated: neither the scale nor the translation applies.
    m_vGlobalAxis = matPose.M * m_vGlobalAxis;
}

void VPhysXNxJointDesc::Fields(VPhysXRecord& record)
{
    VPhysXJointDesc::Fields(record);
    ExactTag(record);
    for (const char*& szName : m_aActorNames)
        record.Name(szName);
    record.Value(m_vGlobalAnchor, m_vGlobalAxis, m_aLocalAxes, m_aLocalNormals, m_fMaxForce, m_fMaxTorque,
                 m_uJointFlags);
}

void VPhysXNxJointDesc::FillNxJointDesc(NxJointDesc& nxDesc, const NxMat34& matPose, const NxVec3& vScale) const
{
    if (!nxDesc.actors[0] && !nxDesc.actors[1])
        return;

    // Must come before the global axis, which replaces these local axes when it is set.
    nxDesc.localAxes = m_aLocalAxes;
    nxDesc.localNormals = m_aLocalNormals;
    // The SDK converts the world anchor into each actor's frame, which is why the actors must be
    // known by now.
    NxGetUtilLib().NxJointDesc_SetGlobalAnchor(nxDesc, matPose * m_vGlobalAnchor.scaledBy(vScale));
    if (m_vGlobalAxis != NxVec3{})
        NxGetUtilLib().NxJointDesc_SetGlobalAxis(nxDesc, matPose.M * m_vGlobalAxis);
    nxDesc.maxForce = m_fMaxForce;
    nxDesc.maxTorque = m_fMaxTorque;
    nxDesc.jointFlags = m_uJointFlags;
}
