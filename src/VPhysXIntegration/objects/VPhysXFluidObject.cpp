/*
 * Creates a particle fluid whose results land in vectors owned by the object. OnCreate sizes the
 * vectors, describes them to the SDK and then creates the fluid; OnRelease goes the other way. The
 * buffers must therefore stay in place, at their size, for as long as the fluid lives.
 */
#include "VPhysXIntegration/objects/VPhysXFluidObject.h"

#include "VPhysXIntegration/descriptors/objects/VPhysXFluidObjectDesc.h"
#include "VPhysXIntegration/engine/VPhysXEngine.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "platform/physics/NxScene.h"

using namespace physics;

namespace {

/// The count comes from a file, and nothing in it bears it out.
constexpr std::uint32_t kMaxParticles = 1 << 20;

} // namespace

bool VPhysXFluidObject::Buffers::Allocate(const VPhysXFluidObjectDesc& desc)
{
    // Checked before the first resize, so a refusal leaves the buffers empty. A count of 1048576
    // passes, 1048577 does not.
    if (desc.m_Parameters.maxParticles > kMaxParticles)
        return false;

    // Resizes the buffers of one flag to the maximum count. With 500 particles and only kPositions
    // and kIds set, positions and the three id buffers get 500 elements and the rest stay empty.
    const auto allocate = [&desc](std::uint32_t flag, auto&... buffers) {
        if (desc.m_uParticleDataFlags & flag)
            (buffers.resize(desc.m_Parameters.maxParticles), ...);
    };
    allocate(VPhysXFluidObjectDesc::kPositions, positions);
    allocate(VPhysXFluidObjectDesc::kVelocities, velocities);
    allocate(VPhysXFluidObjectDesc::kLives, lives);
    allocate(VPhysXFluidObjectDesc::kDensities, densities);
    allocate(VPhysXFluidObjectDesc::kIds, ids, createdIds, deletedIds);
    allocate(VPhysXFluidObjectDesc::kParticleFlags, flags);
    allocate(VPhysXFluidObjectDesc::kCollisionNormals, collisionNormals);
    return true;
}

NxParticleData VPhysXFluidObject::Buffers::Describe()
{
    // The initialisers go by position, so their order must follow the members of NxParticleData.
    return {positions, velocities, lives, densities, ids, flags, collisionNormals, createdIds, deletedIds, &counters};
}

bool VPhysXFluidObject::OnCreate(const VPhysXObjectInstanceDesc& instance)
{
    const auto& desc = static_cast<const VPhysXFluidObjectDesc&>(*instance.m_pObjectDesc);
    // A refused allocation leaves m_pFluid null and so shares the failure path below.
    if (m_Buffers.Allocate(desc)) {
        NxFluidDesc nxDesc;
        desc.FillNxFluidDesc(nxDesc);
        nxDesc.particleData = m_Buffers.Describe();
        nxDesc.parameters.flags = GetScene()->GetEngine().ApplyHardwareChoice(nxDesc.parameters.flags, kFluidHardware);
        m_pFluid = GetNxScene().createFluid(nxDesc);
    }
    if (!m_pFluid) {
        VPhysXLog("Warning: Failed on creating NxFluid: create a NULL NxFluid.");
        return false;
    }
    // Cast to the base first, because a void pointer must be read back as the type it was stored
    // from.
    m_pFluid->userData = static_cast<VPhysXObject*>(this);
    // VPhysXForceFieldObject sets its scale for fluids on this same material.
    m_pFluid->setForceFieldMaterial(GetScene()->GetForceFieldMaterial(NxForceFieldTarget::Fluid));
    return true;
}

void VPhysXFluidObject::OnRelease()
{
    // The fluid goes before the buffers it writes to.
    GetNxScene().releaseFluid(std::exchange(m_pFluid, nullptr));
    m_Buffers = {};
}

void VPhysXFluidObject::SetEnabled(bool bEnabled)
{
    if (m_pFluid)
        m_pFluid->setFlag(kFluidEnabled, bEnabled);
}

NxMat34 VPhysXFluidObject::GetPose() const
{
    return {{}, m_pFluid ? m_pFluid->getWorldBounds().getCenter() : NxVec3{}};
}
