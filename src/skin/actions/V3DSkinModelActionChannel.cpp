/*
 * Keeps a queue of playing actions sorted by falling rank, with one entry per rank. PlayAction has
 * an action's tracks prepared, lets Enqueue make or keep the instance, and then starts it. Update
 * moves every instance on but lets only the front one pose the bones, then drops those that have
 * stopped.
 */
#include "skin/actions/V3DSkinModelActionChannel.h"

#include "platform/os/Gbk.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "skin/tracks/V3DAbsTrackMaker.h"

#include <algorithm>

bool V3DSkinModelActionChannel::PlayAction(std::string_view name, int iNumLoop, int iTransTime, bool bRestart,
                                           bool bAbsTrack)
{
    V3DSkinModelActionCore* pAction = m_pModel ? m_pModel->GetAction(name) : nullptr;
    if (!pAction || !pAction->PrepareTrackSet())
        return false;
    // Needs the track set that PrepareTrackSet has just put in place.
    if (bAbsTrack)
        V3DAbsTrackMaker(m_pModel->GetSkeleton(), pAction->GetTrackSet()).Make(m_pModel->GetAbsTrackJoints());

    // Only the head eases the bones in; a hidden action starting a transition would disturb the
    // bones that the head drives.
    if (V3DSkinModelActionInstance* pInstance = Enqueue(*pAction, bRestart))
        pInstance->Play(this, pInstance == GetHeadAction() ? iTransTime : 0, iNumLoop, bAbsTrack);
    return true;
}

/// Null when the action plays already and is to go on.
V3DSkinModelActionInstance* V3DSkinModelActionChannel::Enqueue(V3DSkinModelActionCore& action, bool bRestart)
{
    const int iRank = action.GetRank(m_iIndex);
    // With ranks 5 and 3 queued, rank 4 stops at the 3 and goes in before it; rank 3 stops there
    // too and reuses that entry.
    auto place = std::ranges::find_if(m_aQueue, [iRank](const Entry& entry) { return entry.iRank <= iRank; });
    if (place == m_aQueue.end() || place->iRank != iRank)
        place = m_aQueue.insert(place, {iRank, nullptr});
    else if (!bRestart && os::EqualsNoCase(place->pInstance->GetAction()->GetName(), action.GetName()))
        return nullptr;

    // The replaced instance stops in its destructor, which gives back its play reference.
    place->pInstance = std::make_unique<V3DSkinModelActionInstance>(m_pModel, &action);
    return place->pInstance.get();
}

void V3DSkinModelActionChannel::StopAction(int iRank)
{
    std::erase_if(m_aQueue, [iRank](const Entry& entry) { return iRank < 0 || entry.iRank == iRank; });
}

bool V3DSkinModelActionChannel::Update(int iDeltaTime)
{
    if (m_aQueue.empty())
        return true;

    for (const Entry& entry : m_aQueue)
        entry.pInstance->Update(iDeltaTime, &entry == &m_aQueue.front());
    // Must be read before the erase, after which the front is another entry.
    const bool bHeadEnded = m_aQueue.front().pInstance->IsStopped();
    // This also clears an instance that Play refused to start, such as one with 0 loops.
    std::erase_if(m_aQueue, [](const Entry& entry) { return entry.pInstance->IsStopped(); });

    if (bHeadEnded && !m_aQueue.empty())
        BeginTransition(kResumeTransitionMs);
    return true;
}

void V3DSkinModelActionChannel::BeginTransition(int iTransTime)
{
    if (iTransTime <= 0 || !m_pModel || !m_pModel->GetSkeleton())
        return;
    for (const int iJoint : m_aJoints) {
        if (V3DBone* pBone = m_pModel->GetSkeleton()->GetBoneOfJoint(iJoint))
            pBone->BeginTransition(iTransTime);
    }
}

V3DSkinModelActionInstance* V3DSkinModelActionChannel::GetHeadAction(int* piRank) const
{
    if (m_aQueue.empty())
        return nullptr;
    if (piRank)
        *piRank = m_aQueue.front().iRank;
    return m_aQueue.front().pInstance.get();
}
