/*
 * Creates a force field from a linear kernel and a descriptor, and puts it to sleep by swapping
 * its interactions. The kernel comes first because the field refers to it; scales for single
 * targets are added last, through a variety made for this field alone. OnRelease takes the three
 * down with the field first.
 */
#include "VPhysXIntegration/objects/VPhysXForceFieldObject.h"

#include "VPhysXIntegration/descriptors/objects/VPhysXForceFieldDesc.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "platform/physics/NxScene.h"

using namespace physics;

namespace {

// Serves both as the value PutToSleep sets and as the one IsSleeping compares with, so the two
// must stay the same.
constexpr NxForceFieldInteractions kAsleep = sameForAllTargets(NxForceFieldInteraction::None);

} // namespace

bool VPhysXForceFieldObject::OnCreate(const VPhysXObjectInstanceDesc& instance)
{
    const auto& desc = static_cast<const VPhysXForceFieldDesc&>(*instance.m_pObjectDesc);
    m_pKernel = GetNxScene().createForceFieldLinearKernel(desc.m_Kernel);
    if (!m_pKernel) {
        VPhysXLog("Warning: Failed on creating NxForceFieldLinearKernel: create a NULL NxForceFieldLinearKernel.");
        return false;
    }

    NxForceFieldDesc nxDesc;
    desc.FillNxForceFieldDesc(nxDesc);
    nxDesc.kernel = m_pKernel;
    nxDesc.pose = instance.m_matPose;
    m_pField = GetNxScene().createForceField(nxDesc);
    if (!m_pField) {
        VPhysXLog("Warning: Failed on creating NxForceField: create a NULL NxForceField.");
        // The kernel made above is left to OnRelease, which Create triggers on failure.
        return false;
    }

    // Kept for WakeUp, as PutToSleep overwrites the field's own copy. If the descriptor asks for
    // no interaction at all, the field reads as asleep even after WakeUp.
    m_aAwakeInteractions = nxDesc.interactions;
    ApplyScales(desc);
    return true;
}

void VPhysXForceFieldObject::ApplyScales(const VPhysXForceFieldDesc& desc)
{
    // With unit scales the field stays in the default variety and m_nVariety stays 0.
    if (desc.m_aScales == VPhysXForceFieldDesc::kUnitScales)
        return;
    // Zero means that no variety was made. The field then acts unscaled and creation still
    // succeeds.
    m_nVariety = GetNxScene().createForceFieldVariety();
    if (m_nVariety == 0)
        return; // Scaling the default variety would change every other field.

    m_pField->setForceFieldVariety(m_nVariety);
    // The index doubles as the target's enum value: a scale of 0.5 in the Fluid slot is set for
    // the pair of this variety and the scene's fluid material, which fluids receive in their own
    // OnCreate.
    for (std::size_t target = 0; target < kForceFieldTargetCount; ++target) {
        const NxForceFieldMaterial material =
            GetScene()->GetForceFieldMaterial(static_cast<NxForceFieldTarget>(target));
        GetNxScene().setForceFieldScale(m_nVariety, material, desc.m_aScales[target]);
    }
}

void VPhysXForceFieldObject::OnRelease()
{
    // The field refers to the kernel and the variety, so it is released before them.
    GetNxScene().releaseForceField(std::exchange(m_pField, nullptr));
    GetNxScene().releaseForceFieldKernel(std::exchange(m_pKernel, nullptr));
    GetNxScene().releaseForceFieldVariety(std::exchange(m_nVariety, 0));
}

void VPhysXForceFieldObject::PutToSleep()
{
    if (m_pField)
        m_pField->setInteractions(kAsleep);
}

void VPhysXForceFieldObject::WakeUp()
{
    if (m_pField)
        m_pField->setInteractions(m_aAwakeInteractions);
}

bool VPhysXForceFieldObject::IsSleeping() const
{
    return !m_pField || m_pField->getInteractions() == kAsleep;
}

void VPhysXForceFieldObject::SetPose(const NxMat34& matPose)
{
    if (m_pField)
        m_pField->setPose(matPose);
}
