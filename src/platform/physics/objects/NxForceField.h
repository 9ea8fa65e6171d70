/*
 * Keeps force fields and their kernels as descriptions that setters change in place, so getDesc()
 * shows those changes. A field holds only a pointer to its kernel, so a new constant or noise
 * shows in every field that points to it.
 */
#pragma once

#include "platform/physics/objects/NxObject.h"
#include "platform/physics/objects/NxTraits.h"

namespace physics {

/// The formula of a field's force.
class NxForceFieldLinearKernel final
    : public NxDescribedObject<NxObjectKind::ForceFieldKernel, NxForceFieldLinearKernelDesc> {
public:
    using NxDescribedObject::NxDescribedObject;

    void setConstant(const NxVec3& constant) { m_Desc.constant = constant; }
    void setNoise(const NxVec3& noise) { m_Desc.noise = noise; }
};

/// A volume in which a kernel's force acts.
class NxForceField final : public NxDescribedObject<NxObjectKind::ForceField, NxForceFieldDesc>, public NxFilterable {
public:
    using NxDescribedObject::NxDescribedObject;

    const NxMat34& getPose() const { return m_Desc.pose; }
    void setPose(const NxMat34& pose) { m_Desc.pose = pose; }

    // One entry for each target, in the order of NxForceFieldTarget.
    const NxForceFieldInteractions& getInteractions() const { return m_Desc.interactions; }
    void setInteractions(const NxForceFieldInteractions& interactions) { m_Desc.interactions = interactions; }

    NxForceFieldVariety getForceFieldVariety() const { return m_nVariety; }
    void setForceFieldVariety(NxForceFieldVariety variety) { m_nVariety = variety; }

private:
    // Has no place in NxForceFieldDesc, so a field made from another's getDesc() starts again at
    // 0.
    NxForceFieldVariety m_nVariety = 0;
};

} // namespace physics
