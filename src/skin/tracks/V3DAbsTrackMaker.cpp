/*
 * Plays a track set on a skeleton frame by frame and records where the chosen bones end up in
 * skeleton space. Make picks the joints and checks the frame range, then calls PoseSkeleton for
 * each frame before it reads the bones. The keys are gathered outside the set and stored after the
 * last frame, so a refused range leaves the tracks as they were.
 */
#include "skin/tracks/V3DAbsTrackMaker.h"

#include "engine/core/V3DLog.h"
#include "engine/math/V3DRotation.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "skin/tracks/V3DSklTrackSet.h"

namespace {

/// Over an hour at 60 frames a second. No data stands behind a set's frame range, so a file can claim any.
constexpr std::int64_t kMostFrames = 1 << 18;

/// The keys that are being gathered for one joint.
struct Recording {
    const V3DBone* pBone;
    V3DPoseTracks* pTracks;
    std::vector<V3DVECTOR3> aPositions = {};
    std::vector<V3DQUATERNION> aRotations = {};
};

std::vector<Recording> FindUnbaked(const V3DSkeleton& skeleton, V3DSklTrackSet& set, std::span<const int> aJoints)
{
    std::vector<Recording> aRecordings;
    for (const int iJoint : aJoints) {
        const V3DBone* pBone = skeleton.GetBoneOfJoint(iJoint);
        V3DBoneTracks* pTracks = set.GetBoneTracks(iJoint);
        if (pBone && pTracks && pTracks->absolute.IsEmpty())
            aRecordings.push_back({pBone, &pTracks->absolute});
    }
    return aRecordings;
}

/// These keys are blended linearly, which would swing the long way between a quaternion and its neighbour's negative.
void AlignSigns(std::vector<V3DQUATERNION>& aRotations)
{
    for (std::size_t i = 1; i < aRotations.size(); ++i) {
        // The neighbour may just have been turned itself, so the sign carries along: q, -q, -q
        // becomes q, q, q. Both signs stand for the same rotation.
        if (V3DDotProduct(aRotations[i - 1], aRotations[i]) < 0)
            aRotations[i] = -aRotations[i];
    }
}

} // namespace

bool V3DAbsTrackMaker::Make(std::span<const int> aJoints)
{
    if (!m_pSkeleton || !m_pTrackSet)
        return false;
    std::vector<Recording> aRecordings = FindUnbaked(*m_pSkeleton, *m_pTrackSet, aJoints);
    if (aRecordings.empty())
        return true;

    const int iFirst = m_pTrackSet->GetFirstFrame();
    const int iRate = m_pTrackSet->GetFrameRate();
    // Widened to 64 bits first, because the difference of two arbitrary frame numbers can overflow
    // an int. Both ends count: frames 10 to 12 give 12 - 10 + 1 = 3 keys.
    const std::int64_t frames = std::int64_t{m_pTrackSet->GetLastFrame()} - iFirst + 1;
    if (frames < 1 || frames > kMostFrames || iRate <= 0)
        return V3DFail("V3DAbsTrackMaker::Make, Failed to create tracks !");

    const int iLastKey = static_cast<int>(frames) - 1;
    // The sum never passes the last frame, so it fits an int. With iFirst 10 and 30 frames a
    // second, key 2 is frame 12, at 400 ms.
    const auto timeOf = [&](int iKey) { return FrameToTime(static_cast<float>(iFirst + iKey), iRate); };
    for (int iKey = 0; iKey <= iLastKey; ++iKey) {
        PoseSkeleton(timeOf(iKey));
        for (Recording& recording : aRecordings) {
            recording.aPositions.push_back(recording.pBone->GetUpToRootTM().GetPosition());
            recording.aRotations.push_back(MatrixToQuat(recording.pBone->GetUpToRootTM()));
        }
    }

    // One segment covers all keys. It ends at the time of the last key, and from there on Sample
    // returns that key anyway. SetData has no reason to refuse it, since the rate is positive and
    // keys 0 to iLastKey exist.
    const TRACKSEGMENT whole{timeOf(0), timeOf(iLastKey), 0, iLastKey};
    for (Recording& recording : aRecordings) {
        AlignSigns(recording.aRotations);
        recording.pTracks->position.SetData(std::move(recording.aPositions), {whole}, iRate);
        recording.pTracks->rotation.SetData(std::move(recording.aRotations), {whole}, iRate);
    }
    return true;
}

// Works in two passes: every pose is handed to its bone before any bone is updated, and the update
// follows the skeleton's own order, not the index order. Joints of other types, or without a bone
// or tracks, add no pose.
void V3DAbsTrackMaker::PoseSkeleton(int iTime)
{
    for (int i = 0; i < m_pSkeleton->GetJointNum(); ++i) {
        const V3DJoint& joint = *m_pSkeleton->GetJoint(i);
        const V3DBoneTracks* pTracks = m_pTrackSet->GetBoneTracks(i);
        if (joint.GetJointType() != V3DJointType::Anim || !joint.GetBonePtr() || !pTracks)
            continue;
        if (const std::optional<V3DPose> pose = pTracks->relative.Sample(iTime))
            joint.GetBonePtr()->AddBlendState(pose->qRotation, pose->vPos, 1, V3DBlendMode::Exclusive);
    }
    for (const int index : m_pSkeleton->GetUpdateOrder())
        m_pSkeleton->GetBone(index)->UpdatePlainPose();
}
