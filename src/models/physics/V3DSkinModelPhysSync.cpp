/*
 * Keeps a skin model's bones and its rigid bodies together. Init places a copy of the bound data's
 * descriptor on the skeleton, has the scene create the object, and collects its actors so that an
 * index means the same actor here and in the data. After that Tick updates the skeleton and then
 * poses the kinematic actors from it, while SetMode decides which bones and bodies the animation
 * drives. When the sync is inactive or its data disabled, Tick falls back to the model's own
 * Update.
 */
#include "models/physics/V3DSkinModelPhysSync.h"

#include "VPhysXIntegration/descriptors/joints/VPhysXNxJointDesc.h"
#include "VPhysXIntegration/objects/VPhysXObjectInstanceDesc.h"
#include "VPhysXIntegration/objects/VPhysXRBObject.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "models/physics/V3DModelPhysSyncData.h"
#include "models/physics/V3DPhysPose.h"
#include "platform/physics/objects/NxActor.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DSkeleton.h"

namespace {

// Actors and joint anchors both go through this, so that they are lowered by the same amount and
// keep fitting together: with a foot offset of 0.1, a height of 1.0 becomes 0.9.
V3DVECTOR3 Grounded(V3DVECTOR3 vPos, const V3DSkeleton& skeleton)
{
    vPos.y -= skeleton.GetFootOffset();
    return vPos;
}

/// Lays an actor along its limb, in skeleton space, and splits the bones' scale off its pose.
void PlaceActorDesc(VPhysXActorDesc& desc, const V3DPhysSyncBoneBind& bind, const V3DBone& bone)
{
    const V3DSkeleton& skeleton = *bone.GetSkeleton();
    const V3DMATRIX4 matPlace = bind.m_matrix * bone.GetWholeScaleTM() * bone.GetUpToRootTM();
    V3DVECTOR3 vX = matPlace.GetRow(V3DMATRIX4::kRightRow);
    V3DVECTOR3 vY = matPlace.GetRow(V3DMATRIX4::kUpRow);
    // Normalize gives back the length it takes away, which is the scale: without a second bone,
    // rows of length 1.2 and 1.5 yield the scale {1.2, 1.5, 1.2}.
    const float fThickness = vX.Normalize();
    float fLength = vY.Normalize();
    if (const V3DBone* pSecond = skeleton.GetBone(bind.m_iSecondBone))
        fLength = pSecond->GetLenFactor() * bone.GetAccumulatedScale();

    const V3DVECTOR3 vCenter = Grounded(matPlace.GetPosition(), skeleton);
    desc.m_matPose = ToPhysPose(V3DMatrixFromAxes(vCenter, vX, vY, V3DCrossProduct(vX, vY)));
    desc.m_vScale = {fThickness, fLength, fThickness};
}

} // namespace

bool V3DSkinModelPhysSync::Init(V3DSkinModel* pSkinModel, const V3DModelPhysSyncData* pData, VPhysXScene* pScene)
{
    if (!pSkinModel || !pSkinModel->GetSkeleton() || !pData || !pData->IsBound() || !pScene)
        return false;

    // Must come before m_pScene changes, since the old object goes back to the scene that made it.
    // The checks above come first, so bad arguments leave an existing rag doll alone.
    Release();
    m_pSkinModel = pSkinModel;
    m_pData = pData;
    m_pScene = pScene;
    if (!CreatePhysObject() || !CollectActors()) {
        Release();
        return false;
    }
    // Set before SetMode, which refuses to work on an inactive sync. The mode in force before a
    // repeated Init carries over to the new actors.
    m_bActive = true;
    SetMode(m_eMode);
    return true;
}

// The model pointer stays, so Tick goes on updating the model without physics.
void V3DSkinModelPhysSync::Release()
{
    m_bActive = false;
    m_aActors.clear();
    if (m_pObject)
        m_pScene->ReleasePhysXObject(std::exchange(m_pObject, nullptr));
}

bool V3DSkinModelPhysSync::CreatePhysObject()
{
    VPhysXModelRBObjectDesc desc = m_pData->GetPhysDesc();
    if (!PlaceActorDescs(desc) || !PlaceJointDescs(desc))
        return false;

    VPhysXObjectInstanceDesc instance;
    instance.m_pObjectDesc = &desc;
    instance.m_matPose = ToPhysPose(m_pSkinModel->GetAbsoluteTM());
    m_pObject = static_cast<VPhysXRBObject*>(m_pScene->CreatePhysXObject(instance));
    return m_pObject != nullptr;
}

bool V3DSkinModelPhysSync::PlaceActorDescs(VPhysXRBObjectDesc& desc) const
{
    std::size_t binding = 0;
    for (const V3DPhysSyncActor& actor : m_pData->GetActors()) {
        const V3DBone* pBone = m_pSkinModel->GetSkeleton()->GetBone(actor.m_bind.m_iMainBone);
        // One incomplete actor fails the whole rag doll. The descriptor lacks such actors, so
        // going on would shift its places against the data's.
        if (!pBone || !actor.IsComplete())
            return false;
        PlaceActorDesc(desc.GetActorDesc(binding++), actor.m_bind, *pBone);
    }
    return true;
}

bool V3DSkinModelPhysSync::PlaceJointDescs(VPhysXRBObjectDesc& desc) const
{
    const V3DSkeleton& skeleton = *m_pSkinModel->GetSkeleton();
    std::size_t index = 0;
    for (const V3DPhysSyncJoint& joint : m_pData->GetJoints()) {
        if (!joint.HasActor())
            continue;
        const V3DBone* pAnchor = skeleton.GetBone(joint.m_iAnchorBone);
        if (!pAnchor)
            return false;
        // The index moves on even when the cast fails, since each joint with an actor takes up a
        // place.
        if (auto* pDesc = dynamic_cast<VPhysXNxJointDesc*>(&desc.m_aJointDescs[index++]))
            pDesc->m_vGlobalAnchor = ToPhysVector(Grounded(pAnchor->GetUpToRootTM().GetPosition(), skeleton));
    }
    return true;
}

// By place and not by name, which two actors might share.
bool V3DSkinModelPhysSync::CollectActors()
{
    const auto aActors = m_pObject->GetNxActors();
    m_aActors.assign(aActors.begin(), aActors.end());
    return m_aActors.size() == m_pData->GetActors().size();
}

bool V3DSkinModelPhysSync::IsRunning() const
{
    return m_bActive && !m_pData->IsDisabled();
}

bool V3DSkinModelPhysSync::Tick(int iDeltaTime)
{
    if (!m_pSkinModel)
        return false;

    if (!IsRunning() || m_eMode == Mode::Animation)
        m_pSkinModel->Update(iDeltaTime);
    else
        m_pSkinModel->UpdateSkeletonAndAnim(iDeltaTime, false);
    // Comes after the update, so that the bodies follow this tick's bones and not the last one's.
    PoseActors(false);
    return true;
}

void V3DSkinModelPhysSync::PoseActors(bool bTeleport)
{
    if (!IsRunning() || m_eMode == Mode::RagDoll)
        return;

    for (std::size_t i = 0; i < m_aActors.size(); ++i) {
        physics::NxActor& actor = *m_aActors[i];
        const V3DPhysSyncBoneBind& bind = m_pData->GetActors()[i].m_bind;
        const V3DBone* pBone = m_pSkinModel->GetSkeleton()->GetBone(bind.m_iMainBone);
        // In the mixed mode an actor without the kinematic flag belongs to the simulation and must
        // not be pulled to its bone.
        if (!pBone || !actor.readBodyFlag(physics::kBodyKinematic))
            continue;

        const physics::NxMat34 pose = ToPhysPose(bind.m_matrix * pBone->GetNoScaleAbsTM());
        const VPhysXScopedLock lock(m_pScene->GetCreateLock());
        if (bTeleport)
            actor.setGlobalPose(pose);
        else
            actor.moveGlobalPose(pose);
    }
}

bool V3DSkinModelPhysSync::SetMode(Mode mode)
{
    // A refused change is not remembered: m_eMode keeps its old value.
    if (!IsRunning())
        return false;

    m_eMode = mode;
    switch (mode) {
    case Mode::RagDoll:
        m_pSkinModel->StopAllActions(false);
        DriveAll(false);
        return true;
    case Mode::Animation: DriveAll(true); return true;
    case Mode::Mixed: DriveAsRecorded(); return true;
    }
    return false;
}

void V3DSkinModelPhysSync::DriveAll(bool bByAnimation)
{
    const V3DSkeleton& skeleton = *m_pSkinModel->GetSkeleton();
    for (int iBone = 0; iBone < skeleton.GetBoneNum(); ++iBone)
        skeleton.GetBone(iBone)->SetAnimDriven(bByAnimation);
    for (physics::NxActor* pActor : m_aActors)
        SetKinematic(*pActor, bByAnimation);
}

// Each claimed bone writes the actor's flag in turn, so bones marked true and then false leave the
// actor to the simulation. An actor without claimed bones keeps its state from the earlier mode.
void V3DSkinModelPhysSync::DriveAsRecorded()
{
    for (std::size_t i = 0; i < m_aActors.size(); ++i) {
        for (const V3DPhysSyncBone& record : m_pData->GetActors()[i].m_bind.m_aSubBones) {
            if (V3DBone* pBone = m_pSkinModel->GetSkeleton()->GetBone(record.m_iBone)) {
                pBone->SetAnimDriven(record.m_bAnimDriven);
                SetKinematic(*m_aActors[i], record.m_bAnimDriven);
            }
        }
    }
}

void V3DSkinModelPhysSync::SetKinematic(physics::NxActor& actor, bool bKinematic)
{
    const VPhysXScopedLock lock(m_pScene->GetCreateLock());
    if (bKinematic)
        actor.raiseBodyFlag(physics::kBodyKinematic);
    else
        actor.clearBodyFlag(physics::kBodyKinematic);
}
