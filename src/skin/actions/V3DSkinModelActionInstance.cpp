/*
 * Runs the clock of one action and hands its poses to the bones of a channel. Play ties the
 * instance to the channel and takes a play reference on the action; Stop gives it back, and a null
 * channel is what marks the instance as stopped. Update moves the time through Advance and then,
 * if asked, poses each joint from its absolute track or else its relative one.
 */
#include "skin/actions/V3DSkinModelActionInstance.h"

#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DSkeleton.h"

#include <algorithm>

void V3DSkinModelActionInstance::Play(V3DSkinModelActionChannel* pChannel, int iTransTime, int iNumLoop, bool bAbsTrack)
{
    // Checked before Stop, so a refused call leaves a play in progress untouched.
    if (!pChannel || iNumLoop == 0 || !m_pModel || !m_pModel->GetSkeleton() || pChannel->GetJointList().empty())
        return;

    // Gives back the reference of an earlier play, so that one instance counts only once.
    Stop();
    pChannel->BeginTransition(iTransTime);
    m_pAction->AddPlayRef();
    m_pChannel = pChannel;
    m_iLoopsLeft = iNumLoop;
    m_iTime = m_pAction->GetStartTime();
    m_bFinished = false;
    m_bAbsTrack = bAbsTrack;
}

void V3DSkinModelActionInstance::Stop()
{
    if (IsStopped())
        return;
    m_pAction->ReleasePlayRef();
    m_pChannel = nullptr;
}

bool V3DSkinModelActionInstance::Update(int iDeltaTime, bool bApply)
{
    if (IsStopped() || m_pAction->GetTimeLength() == 0)
        return false;
    if (m_bFinished) {
        m_bFinished = false;
        Stop();
        return true;
    }

    Advance(iDeltaTime);
    if (bApply)
        Apply(m_iTime);
    return true;
}

void V3DSkinModelActionInstance::Advance(int iDeltaTime)
{
    const int iEnd = m_pAction->GetEndTime();
    const int iLength = m_pAction->GetTimeLength();
    // In 64 bits, because the sum of time and step could overflow an int.
    const std::int64_t overshoot = std::int64_t{m_iTime} + iDeltaTime - iEnd;
    if (overshoot <= 0) {
        m_iTime += iDeltaTime;
        return;
    }

    // An action of one moment is through all its loops at once.
    const bool bWraps = iLength > 1;
    // The first millisecond past the end is already the start of the next pass, hence the minus 1.
    // With times 0 to 99, a step of 120 from 90 overshoots by 111: that is 2 passes, and the new
    // time is 10.
    const std::int64_t passes = bWraps ? (overshoot - 1) / iLength + 1 : m_iLoopsLeft;
    // A negative count is never lowered, so it loops without end.
    if (m_iLoopsLeft > 0) {
        m_iLoopsLeft = static_cast<int>(std::max<std::int64_t>(m_iLoopsLeft - passes, 0));
        m_bFinished = m_iLoopsLeft == 0;
    }
    // A finished action rests on its end time instead of wrapping, so its last pose is the one
    // shown.
    m_iTime = bWraps && !m_bFinished ? m_pAction->GetStartTime() + static_cast<int>((overshoot - 1) % iLength) : iEnd;
}

void V3DSkinModelActionInstance::Apply(int iTime)
{
    if (IsStopped())
        return;
    const V3DSkeleton& skeleton = *m_pModel->GetSkeleton();
    for (const int iJoint : m_pChannel->GetJointList()) {
        V3DBone* pBone = skeleton.GetBoneOfJoint(iJoint);
        // The relative track steps in whenever no absolute pose was applied, so a joint gets one
        // or the other, not both.
        if (pBone && pBone->IsAnimDriven() && !ApplyAbsolute(iJoint, *pBone, iTime))
            ApplyRelative(iJoint, *pBone, iTime);
    }
}

bool V3DSkinModelActionInstance::ApplyAbsolute(int iJoint, V3DBone& bone, int iTime) const
{
    if (!m_bAbsTrack || std::ranges::count(m_pModel->GetAbsTrackJoints(), iJoint) == 0)
        return false;
    const std::optional<V3DPose> pose = m_pAction->GetAbsJointState(iJoint, iTime);
    if (pose)
        bone.AddBlendState(pose->qRotation, pose->vPos, m_pChannel->GetWeight(), V3DBlendMode::Absolute);
    return pose.has_value();
}

void V3DSkinModelActionInstance::ApplyRelative(int iJoint, V3DBone& bone, int iTime) const
{
    std::optional<V3DPose> pose = m_pAction->GetJointState(iJoint, iTime);
    if (!pose)
        return;

    const V3DBlendMode mode = m_pChannel->GetBlendMode();
    if (mode == V3DBlendMode::Additive) {
        // An additive channel adds the change since the action's start, not the whole pose: a
        // position of 5 at the start and 8 now adds 3.
        const V3DPose start = *m_pAction->GetJointState(iJoint, m_pAction->GetStartTime());
        pose = {pose->vPos - start.vPos, start.qRotation.GetConjugate() * pose->qRotation};
    }
    bone.AddBlendState(pose->qRotation, pose->vPos, m_pChannel->GetWeight(), mode);
}
