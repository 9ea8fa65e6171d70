/*
 * Creates one SDK actor per binding of a rigid-body descriptor and treats them as a single object.
 * For each binding OnCreate describes the actor, records the meshes and height fields its shapes
 * use, and creates it. The actor list then serves pose, sleep, kinematic and mask calls. OnRelease
 * frees the actors first and their shape resources after them.
 */
#include "VPhysXIntegration/objects/VPhysXRBObject.h"

#include "VPhysXIntegration/base/VPhysXStringManager.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXRBObjectDesc.h"
#include "VPhysXIntegration/engine/VPhysXEngine.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "platform/physics/NxScene.h"

#include <algorithm>

using namespace physics;

namespace {

const VPhysXRBObjectDesc& DescOf(const VPhysXObjectInstanceDesc& instance)
{
    // The cast is unchecked: the descriptor must really be a rigid-body one, which holds when the
    // object was chosen by the descriptor's type.
    return static_cast<const VPhysXRBObjectDesc&>(*instance.m_pObjectDesc);
}

} // namespace

bool VPhysXRBObject::OnCreate(const VPhysXObjectInstanceDesc& instance)
{
    for (std::size_t binding = 0; binding < DescOf(instance).GetBindings().size(); ++binding) {
        const NxActorDesc nxDesc = DescribeActor(instance, binding);
        // Comes before createActor, so that OnRelease also frees the resources of an actor that
        // could not be created.
        KeepResources(nxDesc);
        // Lets a derived class see the finished description; it is const, so the hook can't change
        // the actor.
        OnPreCreateActor(nxDesc, binding);

        NxActor* pActor = GetNxScene().createActor(nxDesc);
        if (!pActor) {
            VPhysXLog("Warning: Failed on creating NxActor: create a NUll NxActor.");
            return false;
        }
        pActor->userData = static_cast<VPhysXObject*>(this);
        // Lets a force field with its own variety scale its effect on rigid bodies.
        pActor->setForceFieldMaterial(GetScene()->GetForceFieldMaterial(NxForceFieldTarget::RigidBody));
        // Appended in binding order, on which GetPose and GetNxActor rely for the first actor.
        m_aActors.push_back(pActor);
    }
    return true;
}

NxActorDesc VPhysXRBObject::DescribeActor(const VPhysXObjectInstanceDesc& instance, std::size_t binding) const
{
    const VPhysXActorDesc& actor = DescOf(instance).GetActorDesc(binding);
    NxActorDesc nxDesc;
    actor.FillNxActorDesc(nxDesc);
    // The body is optional in the description; without one the SDK makes a static actor.
    if (actor.m_bHasBody)
        actor.FillNxBodyDesc(nxDesc.body.emplace());
    // Shapes get both scales: an actor scale of 2 in an instance scaled by 3 gives shapes 6 times
    // their size.
    DescOf(instance).CreateNxShapeDescs(binding, *GetScene(), nxDesc.shapes,
                                        actor.m_vScale.scaledBy(instance.m_vScale));
    // Only the instance's scale moves the actor; its own scale affects its shapes alone.
    nxDesc.globalPose = instance.ToWorld(actor.m_matPose);
    return nxDesc;
}

void VPhysXRBObject::KeepResources(const NxActorDesc& nxDesc)
{
    // Adds one entry per shape with a height field or convex mesh. Other geometries have nothing
    // recorded for release.
    for (const NxShapeDesc& shape : nxDesc.shapes) {
        if (const auto* pHeights = std::get_if<NxHeightFieldGeometry>(&shape.geometry))
            m_aHeightFields.push_back(pHeights->heightField);
        else if (const auto* pConvex = std::get_if<NxConvexGeometry>(&shape.geometry))
            m_aConvexMeshes.push_back(pConvex->mesh);
    }
}

void VPhysXRBObject::OnRelease()
{
    VPhysXEngine& engine = GetScene()->GetEngine();
    // Shapes still refer to the height fields and meshes, so the actors must go first. The
    // exchange leaves the lists empty, ready for another Create.
    for (const NxActor* pActor : std::exchange(m_aActors, {}))
        GetNxScene().releaseActor(pActor);
    for (const NxHeightField* pField : std::exchange(m_aHeightFields, {}))
        engine.GetSDK()->releaseHeightField(pField);
    // Convex meshes go back through the engine's mesh manager, unlike height fields, which go
    // straight to the SDK.
    for (NxConvexMesh* pMesh : std::exchange(m_aConvexMeshes, {}))
        engine.GetMeshManager().ReleaseConvexMesh(pMesh);
}

void VPhysXRBObject::PutToSleep()
{
    for (NxActor* pActor : m_aActors)
        pActor->putToSleep();
}

void VPhysXRBObject::WakeUp()
{
    for (NxActor* pActor : m_aActors)
        pActor->wakeUp();
}

bool VPhysXRBObject::IsSleeping() const
{
    // One awake actor makes the whole object awake; with no actors it counts as asleep.
    return std::ranges::all_of(m_aActors, &NxActor::isSleeping);
}

void VPhysXRBObject::SetPose(const NxMat34& matPose)
{
    // The lock belongs to the scene, so without one there is nothing to take and no actor to move.
    if (!GetScene())
        return;
    const VPhysXScopedLock lock(GetScene()->GetCreateLock());
    for (NxActor* pActor : m_aActors) {
        // Tested first because a kinematic actor is also dynamic and would otherwise be set in
        // place instead of moved. Static actors keep their pose.
        if (pActor->readBodyFlag(kBodyKinematic))
            pActor->moveGlobalPose(matPose);
        else if (pActor->isDynamic())
            pActor->setGlobalPose(matPose);
    }
}

NxMat34 VPhysXRBObject::GetPose() const
{
    // This is the actor's world pose, with its local offset from the descriptor, so it can differ
    // from the instance's pose. Without actors it is a default pose.
    return m_aActors.empty() ? NxMat34{} : m_aActors.front()->getGlobalPose();
}

void VPhysXRBObject::SetKinematic(bool bKinematic)
{
    if (!GetScene())
        return;
    const VPhysXScopedLock lock(GetScene()->GetCreateLock());
    for (NxActor* pActor : m_aActors) {
        if (bKinematic)
            pActor->raiseBodyFlag(kBodyKinematic);
        else
            pActor->clearBodyFlag(kBodyKinematic);
    }
}

// Takes no lock itself, because SetCollisionChannel already holds the create lock around the call.
void VPhysXRBObject::ApplyGroupMask(const NxGroupsMask& mask)
{
    for (NxActor* pActor : m_aActors) {
        for (NxShape& shape : pActor->getShapes())
            shape.setGroupsMask(mask);
    }
}

NxActor* VPhysXRBObject::GetNxActor(const char* szName) const
{
    for (NxActor* pActor : m_aActors) {
        // A null name accepts the first actor at once; otherwise the text is compared, not the
        // pointer.
        if (!szName || VPhysXNameText(pActor->getName()) == szName)
            return pActor;
    }
    return nullptr;
}
