/*
 * Keeps a physics object made of a kinematic part and a fluid attached to it in step with the
 * element's track. TickAnimation creates the object when a key point appears, releases it when the
 * key point goes, and in between moves the part to the key point's pose. The fluid and its
 * lifetime are looked up by component name, and the lookups give null or 0 when the object or
 * description is not a compound.
 */
#include "gfx/physics/V3DGFXPhysAttacher.h"

#include "VPhysXIntegration/descriptors/objects/VPhysXAttacherDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXFluidObjectDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXRBObjectDesc.h"
#include "VPhysXIntegration/objects/VPhysXCompoundObject.h"
#include "VPhysXIntegration/objects/VPhysXFluidObject.h"
#include "gfx/core/GfxMath.h"

#include <utility>

namespace {

constexpr float kDefaultLifetime = 10;

// Ids and remaining lives are requested because V3DGFXPhysParticles matches particles to its slots
// by id and works out their age from the life left. The limit of 1000 stays below its 1024 slots.
VPhysXFluidObjectDesc DefaultFluid()
{
    VPhysXFluidObjectDesc fluid;
    fluid.m_Parameters.maxParticles = 1000;
    fluid.m_Parameters.restParticlesPerMeter = 10;
    fluid.m_Parameters.restDensity = 50;
    fluid.m_Parameters.simulationMethod = physics::NxFluidSimulationMethod::NoParticleInteraction;
    fluid.m_Parameters.flags &= ~physics::kFluidHardware;
    fluid.m_uParticleDataFlags |= VPhysXFluidObjectDesc::kLives | VPhysXFluidObjectDesc::kIds;
    return fluid;
}

// A kinematic body is not moved by forces, so the part stays where TickAnimation puts it.
VPhysXDynamicRBObjectDesc DefaultPart()
{
    VPhysXShapeDescArray shapes;
    shapes.Add(CreateShapeDesc(VPhysXShapeType::Sphere));
    VPhysXDynamicRBObjectDesc part;
    VPhysXActorDesc actor;
    actor.m_uBodyFlags |= physics::kBodyKinematic;
    part.AddActorComponent(actor, {}, shapes);
    return part;
}

/// Without the scale, and for column vectors.
physics::NxMat34 ToPose(const V3DMATRIX4& matrix)
{
    // The rows of the matrix are the axes; they become the columns of the pose, so x fills the
    // first entry of each of its three rows. Normalizing removes the scale, which a rigid pose
    // cannot hold.
    const V3DVECTOR3 x = V3DNormalize(matrix.GetRow(0));
    const V3DVECTOR3 y = V3DNormalize(matrix.GetRow(1));
    const V3DVECTOR3 z = V3DNormalize(matrix.GetRow(2));
    const V3DVECTOR3 position = matrix.GetPosition();
    return {{{{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}}}, {position.x, position.y, position.z}};
}

} // namespace

std::unique_ptr<VPhysXObjectDesc> V3DGFXPhysAttacher::CreateDefaultDesc() const
{
    auto pDesc = std::make_unique<VPhysXAttacherDesc>();
    pDesc->AddComponent(DefaultFluid(), VPhysXAttacherDesc::kAttachedFluidName);
    physics::NxFluidEmitterParameters emitter;
    emitter.particleLifetime = kDefaultLifetime;
    pDesc->AddAttachedFluid(DefaultPart(), emitter, VPhysXAttacherDesc::kAttacherName);
    return pDesc;
}

bool V3DGFXPhysAttacher::Stop()
{
    // Clearing m_bActive as well lets the next tick with a key point count as a fresh start and
    // create the object again.
    ReleasePhysObject();
    m_bActive = false;
    return V3DGFXElement::Stop();
}

bool V3DGFXPhysAttacher::TickAnimation(std::uint32_t elapsedMs)
{
    // Compares the previous state with the current one, so creation and release happen only on a
    // change. A creation that fails is not tried again until the key point has gone and come back,
    // or Stop was called.
    const bool bWasActive = std::exchange(m_bActive, m_track.HasCurKeyPoint());
    if (m_bActive && !bWasActive)
        CreatePhysObject();
    else if (bWasActive && !m_bActive)
        ReleasePhysObject();

    // The base class ticks even without an object; the result is false in that case.
    if (!V3DGFXElement::TickAnimation(elapsedMs) || !GetPhysObject())
        return false;
    // The key point is local to the parent, so its matrix comes first in the product and the
    // parent's second.
    if (VPhysXObject* pPart = FindComponent(VPhysXAttacherDesc::kAttacherName))
        pPart->SetPose(ToPose(KeyPointToMatrix(*GetCurKeyPoint()) * GetParentMatrix()));
    return true;
}

VPhysXObject* V3DGFXPhysAttacher::FindComponent(const char* szName) const
{
    // A description from a file may be of any kind.
    const auto* pCompound = dynamic_cast<const VPhysXCompoundObject*>(GetPhysObject());
    return pCompound ? pCompound->GetComponent(szName) : nullptr;
}

VPhysXFluidObject* V3DGFXPhysAttacher::GetFluid() const
{
    return dynamic_cast<VPhysXFluidObject*>(FindComponent(VPhysXAttacherDesc::kAttachedFluidName));
}

// Read from the description, not the live object, so it answers even before the object exists.
float V3DGFXPhysAttacher::GetParticleLifetime() const
{
    const auto* pCompound = dynamic_cast<const VPhysXCompoundObjectDesc*>(GetObjectDesc());
    const auto* pEmitter = pCompound ? pCompound->GetAttachConnectorDesc(VPhysXAttacherDesc::kAttacherName) : nullptr;
    return pEmitter ? pEmitter->particleLifetime : 0;
}
