// How a V3DSkinModel plays actions, and what one update does.

#include "engine/core/V3DEngine.h"
#include "engine/math/V3DRotation.h"
#include "platform/os/Gbk.h"
#include "skin/hangers/V3DSkinModelHanger.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DAnimJoint.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "skin/tracks/V3DKeyTrack.h"

#include <algorithm>

namespace {

int TimeOfFrame(const V3DSkinModelActionCore& action, int iFrame)
{
    if (iFrame < 0)
        return action.GetEndTime();
    // The first frame uses the stored start time instead of one worked out from a frame number.
    if (iFrame == 0)
        return action.GetStartTime();
    // With a start frame of 10, an `iFrame` of 5 asks for the time of frame 15. Frames past the
    // end are held at the end time.
    return std::min(FrameToTime(action.GetStartFrame() + static_cast<float>(iFrame), action.GetFrameRate()),
                    action.GetEndTime());
}

/// Without the bone's mirror, as tracks are.
V3DMATRIX4 SampleRelativeTM(const V3DBone& bone, const V3DSkinModelActionCore& action, int iTime)
{
    // A bone without a joint keeps -1 and so falls back to its bind pose, as does a joint for
    // which the action has no state. The bind matrix goes through Mirror so that both results
    // follow the same convention.
    int iJoint = -1;
    if (const V3DAnimJoint* pJoint = bone.GetAnimJoint())
        bone.GetSkeleton()->GetJoint(pJoint->GetName(), &iJoint);
    const std::optional<V3DPose> pose = iJoint >= 0 ? action.GetJointState(iJoint, iTime) : std::nullopt;
    return pose ? QuatToMatrix(pose->qRotation, pose->vPos) : bone.Mirror(bone.GetBindRelativeTM());
}

std::vector<int> JointsOtherThan(const V3DSkeleton& skeleton, std::span<const int> aExcluded)
{
    std::vector<int> aJoints;
    for (int iJoint = 0; iJoint < skeleton.GetJointNum(); ++iJoint) {
        // With five joints and 1 and 3 excluded, the result is 0, 2, 4. Excluded numbers that the
        // skeleton does not have change nothing.
        if (std::ranges::find(aExcluded, iJoint) == aExcluded.end())
            aJoints.push_back(iJoint);
    }
    return aJoints;
}

} // namespace

V3DSkinModelActionCore* V3DSkinModel::GetAction(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_aActions, [name](const V3DSkinModelActionCore* pAction) {
        // Names match without regard to case, and the first match in the list wins.
        return os::EqualsNoCase(pAction->GetName(), name);
    });
    return found != m_aActions.end() ? *found : nullptr;
}

bool V3DSkinModel::PlayActionByName(std::string_view name, int iChannel, int iNumLoop, int iTransTime, bool bRestart,
                                    bool bChild, bool bAbsTrack)
{
    V3DSkinModelActionChannel* pChannel = GetActionChannel(iChannel);
    if (!pChannel)
        return false;
    // The result tells only whether the channel exists, so an action that cannot be played still
    // gives true. The children's results are not looked at either.
    pChannel->PlayAction(name, iNumLoop, iTransTime, bRestart, bAbsTrack);
    if (bChild) {
        for (V3DSkinModel* pChild : m_aChildModels)
            pChild->PlayActionByName(name, iChannel, iNumLoop, iTransTime, bRestart, true, bAbsTrack);
    }
    return true;
}

bool V3DSkinModel::PlayActionOnce(std::string_view name, float fWeight, int iTransTime, bool bRestart, bool bChild)
{
    V3DSkinModelActionChannel* pChannel = GetActionChannel(0);
    if (!pChannel)
        return false;
    // The sign chooses the blend mode and the size is the weight: -0.5 plays additively at 0.5.
    // Both settings stay on the channel for whatever is played there next.
    pChannel->SetWeight(std::fabs(fWeight));
    pChannel->SetBlendMode(fWeight < 0 ? V3DBlendMode::Additive : V3DBlendMode::Blend);
    pChannel->PlayAction(name, 1, iTransTime, bRestart, false);
    if (bChild) {
        for (V3DSkinModel* pChild : m_aChildModels)
            pChild->PlayActionOnce(name, fWeight, iTransTime, bRestart, true);
    }
    return true;
}

void V3DSkinModel::StopAllActions(bool bChild)
{
    for (const auto& pChannel : m_aChannels) {
        if (pChannel)
            pChannel->StopAction();
    }
    if (bChild) {
        for (V3DSkinModel* pChild : m_aChildModels)
            pChild->StopAllActions(true);
    }
}

V3DSkinModelActionChannel* V3DSkinModel::BuildActionChannel(int iChannel, std::span<const int> aJoints, bool bExclude)
{
    // Channel 0 is refused because BindSkeletonFile gives it every joint. Excluding needs a
    // skeleton, whose joints are counted to find the remaining ones.
    if (iChannel == 0 || !V3DSkinModelActionCore::IsChannel(iChannel) || (bExclude && !m_pSkeleton))
        return nullptr;

    auto& pChannel = m_aChannels[iChannel];
    // An existing channel is kept and only its joint list is replaced, so pointers handed out
    // earlier stay valid.
    if (!pChannel)
        pChannel = std::make_unique<V3DSkinModelActionChannel>(this, iChannel);
    if (bExclude)
        pChannel->SetJointList(JointsOtherThan(*m_pSkeleton, aJoints));
    else
        pChannel->SetJointList(aJoints);
    return pChannel.get();
}

V3DSkinModelActionChannel* V3DSkinModel::GetActionChannel(int iChannel) const
{
    // The range test must come before the indexing. A valid number still gives null while its
    // channel has not been built, and that includes channel 0 before a skeleton is bound.
    return V3DSkinModelActionCore::IsChannel(iChannel) ? m_aChannels[iChannel].get() : nullptr;
}

bool V3DSkinModel::GetBoneTMAtActionTime(std::string_view action, int iFrame, std::string_view bone, V3DMATRIX4* pOutTM,
                                         bool bScaled)
{
    int iBone = -1;
    std::vector<V3DMATRIX4> aTMs;
    // The bone is looked up first, so an unknown name costs no pose. On failure `pOutTM` is left
    // untouched.
    if (!m_pSkeleton || !m_pSkeleton->GetBone(bone, &iBone) || !CalcBoneTMsAtActionTime(action, iFrame, aTMs, bScaled))
        return false;
    *pOutTM = aTMs[iBone];
    return true;
}

bool V3DSkinModel::CalcBoneTMsAtActionTime(std::string_view action, int iFrame, std::vector<V3DMATRIX4>& aOutTMs,
                                           bool bScaled)
{
    V3DSkinModelActionCore* pAction = GetAction(action);
    // The track set has to be ready before any joint is sampled below.
    if (!m_pSkeleton || !pAction || !pAction->PrepareTrackSet())
        return false;

    const int iTime = TimeOfFrame(*pAction, iFrame);
    // Each bone is sampled relative to its parent, in bone order, and the skeleton then combines
    // the matrices into a pose. The bones themselves keep their present state.
    std::vector<V3DMATRIX4> aRelTMs(m_pSkeleton->GetBoneNum());
    for (int i = 0; i < m_pSkeleton->GetBoneNum(); ++i)
        aRelTMs[i] = SampleRelativeTM(*m_pSkeleton->GetBone(i), *pAction, iTime);
    m_pSkeleton->ComputeBonePoseFromRelTMs(aRelTMs, aOutTMs, bScaled);
    return true;
}

bool V3DSkinModel::Update(int iDeltaTime, bool bNoAnim)
{
    if (!m_pEngine)
        return true;
    const ScopedTiming timing(m_pEngine->GetStatistics(), V3DTiming::SkinModelTick);
    // When the parent does not update its children, the child's own call goes through the hanger
    // that holds it. HangModel sets the parent and the hanger together, so testing the parent is
    // enough.
    if (m_pParentModel && !m_pParentModel->m_bUpdateChildren)
        m_pParentHanger->Update(iDeltaTime);
    else
        UpdateInternal(iDeltaTime, bNoAnim);
    return true;
}

bool V3DSkinModel::UpdateInternal(int iDeltaTime, bool bNoAnim)
{
    // Without a skeleton nothing below runs, so the hangers and the box are not updated either.
    if (!m_pSkeleton)
        return true;
    // This is noted before the hangers run, while the delta time is stored at the very end. During
    // the update GetLastDeltaTime therefore still gives the previous step.
    m_bLastNoAnim = bNoAnim;
    UpdateSkeletonAndAnim(iDeltaTime, bNoAnim);
    // The bones have just moved, so matrices made from their old places no longer hold.
    m_bBlendMatricesReady = false;
    // Hangers follow the skeleton because their things hang on bones that must already be in
    // place. The box comes last, since it can take in the children that the hangers have just
    // moved.
    UpdateHangers(iDeltaTime);
    UpdateAABB(iDeltaTime);
    m_iLastDeltaTime = iDeltaTime;
    return true;
}

bool V3DSkinModel::UpdateSkeletonAndAnim(int iDeltaTime, bool bNoAnim)
{
    if (!m_pSkeleton)
        return true;
    for (const auto& pChannel : m_aChannels) {
        // With `bNoAnim` the channels stand still, but the skeleton below is updated all the same.
        if (pChannel && !bNoAnim)
            pChannel->Update(iDeltaTime);
    }
    return m_pSkeleton->Update(iDeltaTime);
}

void V3DSkinModel::UpdateHangers(int iDeltaTime)
{
    for (const auto& pHanger : m_aHangers) {
        // The type test is what makes the cast valid. Effect hangers leave the pointer null and so
        // are updated regardless of the setting for children.
        const V3DSkinModel* pChild = pHanger->GetHangerType() == V3DHangerType::SkinModel
                                         ? static_cast<V3DSkinModelHanger&>(*pHanger).GetHangerObject()
                                         : nullptr;
        if (!pChild || Carries(*pChild))
            pHanger->Update(iDeltaTime);
    }
}
