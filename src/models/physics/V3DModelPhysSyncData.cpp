/*
 * Reads a rag doll's description from a file and ties it to one skeleton. Load leaves the bones as
 * names; Bind turns them into indices, checks that the actors' claims cover the skeleton without
 * overlap, and then builds the physics descriptor. The steps of Bind share the error fields: the
 * first one to fail notes its reason there and ends the bind.
 */
#include "models/physics/V3DModelPhysSyncData.h"

#include "VPhysXIntegration/base/VPhysXRecord.h"
#include "VPhysXIntegration/base/VPhysXStringManager.h"
#include "VPhysXIntegration/descriptors/joints/VPhysXNxJointDesc.h"
#include "VPhysXIntegration/streams/VPhysXFileImageStream.h"
#include "engine/core/V3DLog.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DSkeleton.h"

#include <algorithm>

namespace {

constexpr int kUnclaimed = -1;

} // namespace

bool V3DModelPhysSyncData::Load(const char* szPath)
{
    VPhysXFileImageStream stream(szPath);
    if (!stream.IsValid())
        return V3DFail("V3DModelPhysSyncData::Load, failed to open file %s", szPath);

    // Filled apart from the members, so that a read that breaks off halfway touches none of them.
    V3DPhysSyncContent content;
    if (!VPhysXRecord::Load(stream, content, szPath))
        return false;
    *this = {};
    // The reset before this also drops the old binding, descriptor and disabled flag, so new
    // content has to be bound before use.
    m_content = std::move(content);
    return true;
}

bool V3DModelPhysSyncData::Bind(const V3DSkinModel* pSkinModel, bool bForce)
{
    m_eError = Error::None;
    m_strErrorName = "";
    if (m_bBound && !bForce)
        return true;
    if (!pSkinModel)
        return Fail(Error::NoSkinModel);

    // From here on a failure leaves the data unbound, even if it was bound before; a null model,
    // turned away above, does not undo an earlier bind.
    m_bBound = false;
    if (!pSkinModel->GetSkeleton())
        return Fail(Error::NoRootBone, m_content.m_strRootBone);
    if (!BindBones(*pSkinModel->GetSkeleton()))
        return false;

    BuildPhysDesc();
    // A successful bind also switches disabled data on again.
    m_bDisabled = false;
    m_bBound = true;
    return true;
}

void V3DModelPhysSyncData::BuildPhysDesc()
{
    m_physDesc = {};
    for (V3DPhysSyncActor& actor : m_content.m_aActors) {
        if (actor.IsComplete()) {
            actor.m_actorDesc.SetName(actor.m_strName);
            m_physDesc.AddActorComponent(actor.m_actorDesc, actor.m_materialDesc, actor.m_aShapeDescs);
        }
    }

    const auto nameOf = [this](int iActor) {
        return iActor < 0 ? nullptr : VPhysXStringManager::GetString(m_content.m_aActors[iActor].m_strName.c_str());
    };
    // Joints without an actor are left out, which shifts the places: if joint 1 of three has none,
    // joint 2 gets place 1. PlaceJointDescs skips the same ones to stay in step.
    for (std::size_t i = 0; i < m_content.m_aJoints.size(); ++i) {
        const V3DPhysSyncJoint& joint = m_content.m_aJoints[i];
        if (!joint.HasActor())
            continue;
        if (auto* pDesc = dynamic_cast<VPhysXNxJointDesc*>(&m_content.m_aJointDescs[i]))
            pDesc->m_aActorNames = {nameOf(joint.m_aActors[0]), nameOf(joint.m_aActors[1])};
        m_physDesc.AddJointDesc(m_content.m_aJointDescs[i]);
    }
}

bool V3DModelPhysSyncData::BindBones(const V3DSkeleton& skeleton)
{
    m_iRootActor = -1;
    if (!FindBone(skeleton, m_content.m_strRootBone, m_iRootBone, Error::NoRootBone) || !BindAnchors(skeleton))
        return false;

    std::vector<int> aClaims(skeleton.GetBoneNum(), kUnclaimed);
    for (int iActor = 0; iActor < std::ssize(m_content.m_aActors); ++iActor) {
        V3DPhysSyncBoneBind& bind = m_content.m_aActors[iActor].m_bind;
        // An actor without a main bone is passed over with its sub-bones, which stay unclaimed
        // unless another actor lists them.
        if (!bind.m_strMainBone.IsEmpty() && !(ClaimSubBones(skeleton, iActor, aClaims) && BindLimb(skeleton, bind)))
            return false;
    }

    if (const auto free = std::ranges::find(aClaims, kUnclaimed); free != aClaims.end())
        return Fail(Error::Unclaimed, skeleton.GetBone(static_cast<int>(free - aClaims.begin()))->GetName());
    m_iRootActor = aClaims[m_iRootBone];
    return true;
}

bool V3DModelPhysSyncData::BindAnchors(const V3DSkeleton& skeleton)
{
    for (V3DPhysSyncJoint& joint : m_content.m_aJoints) {
        if (joint.m_strAnchorBone.IsEmpty())
            return Fail(Error::NoAnchorName, joint.m_strName);
        if (!FindBone(skeleton, joint.m_strAnchorBone, joint.m_iAnchorBone, Error::NoSuchBone))
            return false;
    }
    return true;
}

bool V3DModelPhysSyncData::ClaimSubBones(const V3DSkeleton& skeleton, int iActor, std::span<int> aClaims)
{
    for (V3DPhysSyncBone& bone : m_content.m_aActors[iActor].m_bind.m_aSubBones) {
        if (!FindBone(skeleton, bone.m_strName, bone.m_iBone, Error::NoSuchBone))
            return false;
        // The exchange hands back the earlier claim: if actor 0 has bone 4 and actor 2 lists it
        // too, it returns 0 instead of -1 and the bind fails. A bone listed twice by one actor
        // fails likewise.
        if (std::exchange(aClaims[bone.m_iBone], iActor) != kUnclaimed)
            return Fail(Error::ClaimedTwice, bone.m_strName);
    }
    return true;
}

bool V3DModelPhysSyncData::BindLimb(const V3DSkeleton& skeleton, V3DPhysSyncBoneBind& bind)
{
    // Cleared first, since an actor without a second bone returns before that lookup and would
    // keep an earlier bind's index.
    bind.m_iSecondBone = -1;
    if (!FindBone(skeleton, bind.m_strMainBone, bind.m_iMainBone, Error::NoActorBone))
        return false;
    if (bind.m_strSecondBone.IsEmpty())
        return true;
    if (!FindBone(skeleton, bind.m_strSecondBone, bind.m_iSecondBone, Error::NoActorBone))
        return false;
    return skeleton.GetBone(bind.m_iSecondBone)->GetParent() == bind.m_iMainBone
           || Fail(Error::SecondBoneNoChild, bind.m_strSecondBone);
}

bool V3DModelPhysSyncData::FindBone(const V3DSkeleton& skeleton, const VString& name, int& iBone, Error error)
{
    iBone = -1;
    return skeleton.GetBone(name, &iBone) || Fail(error, name);
}

bool V3DModelPhysSyncData::Fail(Error error, const VString& name)
{
    m_eError = error;
    m_strErrorName = name;
    return false;
}
