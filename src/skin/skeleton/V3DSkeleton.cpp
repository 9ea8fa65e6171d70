/*
 * Holds a model's bones, joints and hooks, which refer to each other by index, so Clone adds them
 * in their old order. Update walks the bones in an order that is built on demand and dropped by
 * AddBone. The ComputeBonePose methods run the same order over plain matrices, and CalcFootOffset
 * compares their unscaled and scaled results. The track set belongs to a global manager:
 * HoldTrackSet takes it by file name, and Release gives it back.
 */
#include "skin/skeleton/V3DSkeleton.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "platform/os/Gbk.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/tracks/V3DTrackMan.h"

#include <algorithm>
#include <utility>

namespace {

// The index is only a hint: it is checked against the name, and a stale one leads to a full
// search. -1 turns into a huge unsigned number and fails the range check. When nothing is found,
// the caller's index stays as it was.
template <class T>
T* FindByName(const std::vector<std::unique_ptr<T>>& items, std::string_view name, int* piIndex)
{
    const auto hasName = [name](const std::unique_ptr<T>& pItem) { return os::EqualsNoCase(pItem->GetName(), name); };
    if (piIndex && static_cast<std::size_t>(*piIndex) < items.size() && hasName(items[*piIndex]))
        return items[*piIndex].get();

    const auto found = std::ranges::find_if(items, hasName);
    if (found == items.end())
        return nullptr;
    if (piIndex)
        *piIndex = static_cast<int>(found - items.begin());
    return found->get();
}

} // namespace

std::unique_ptr<V3DSkeleton> V3DSkeleton::Clone() const
{
    auto pClone = std::make_unique<V3DSkeleton>();
    pClone->m_strFileName = m_strFileName;
    pClone->m_uFileNameID = m_uFileNameID;
    pClone->m_uVersion = m_uVersion;
    pClone->m_iFrameRate = m_iFrameRate;
    pClone->m_iRefBone = m_iRefBone;
    pClone->m_iFootBone = m_iFootBone;

    // Joints of every kind are copied, and the hooks after them, so that every model of a file has the joints that
    // its actions name and the hooks that its hangers need.
    for (const auto& pBone : m_aBones)
        pClone->AddBone(pBone->Duplicate(pClone.get()));
    for (const auto& pJoint : m_aJoints)
        pClone->AddJoint(pJoint->Duplicate(pClone.get()));
    for (const auto& pHook : m_aHooks)
        pClone->AddHook(pHook->Duplicate(pClone.get()));

    // The clone takes its own hold on the tracks, because its Release gives one back. The file
    // name and its ID must be set by now, as they are the key.
    if (m_bOwnsTrackSet && !pClone->HoldTrackSet()) {
        V3DFail("V3DSkeleton::Clone, Failed to create track set of skeleton %s", m_strFileName.c_str());
        return nullptr;
    }
    return pClone;
}

V3DSklTrackSet* V3DSkeleton::HoldTrackSet(bool* pbNew)
{
    V3DSklTrackSet* pTracks = g_V3DTrackMan.CreateTrackSet(m_uFileNameID, m_strFileName, true, pbNew);
    m_bOwnsTrackSet = pTracks != nullptr;
    return pTracks;
}

void V3DSkeleton::Release()
{
    // The flag is cleared as it is read, so the destructor's call after an explicit Release
    // doesn't give the tracks back twice.
    if (std::exchange(m_bOwnsTrackSet, false))
        g_V3DTrackMan.ReleaseTrackSet(m_uFileNameID, m_strFileName);
    m_aBones.clear();
    m_aJoints.clear();
    m_aHooks.clear();
    m_aRootBones.clear();
    m_aUpdateOrder.clear();
    m_iRefBone = m_iFootBone = -1;
}

// The bone's parent index must be set before this call, since it decides here whether the bone
// counts as a root.
int V3DSkeleton::AddBone(std::unique_ptr<V3DBone> pBone)
{
    const int index = GetBoneNum();
    if (pBone->GetParent() < 0)
        m_aRootBones.push_back(index);
    m_aBones.push_back(std::move(pBone));
    m_aUpdateOrder.clear();
    return index;
}

V3DBone* V3DSkeleton::GetBoneOfJoint(int iJoint) const
{
    const V3DJoint* pJoint = GetJoint(iJoint);
    return pJoint ? GetBone(pJoint->GetBoneIndex()) : nullptr;
}

V3DBone* V3DSkeleton::GetBone(std::string_view name, int* piIndex) const
{
    return FindByName(m_aBones, name, piIndex);
}

V3DJoint* V3DSkeleton::GetJoint(std::string_view name, int* piIndex) const
{
    return FindByName(m_aJoints, name, piIndex);
}

V3DSkeletonHook* V3DSkeleton::GetHook(std::string_view name, int* piIndex) const
{
    return FindByName(m_aHooks, name, piIndex);
}

std::span<const int> V3DSkeleton::GetUpdateOrder()
{
    // Empty also means not built yet, which is why AddBone only has to clear the list.
    if (m_aUpdateOrder.empty()) {
        std::vector<bool> aPlaced(m_aBones.size());
        for (const int iRoot : m_aRootBones)
            AddTreeToOrder(iRoot, aPlaced);
        // Bones that no root leads to must use up their poses as well.
        for (int i = 0; i < GetBoneNum(); ++i)
            AddTreeToOrder(i, aPlaced);
    }
    return m_aUpdateOrder;
}

// Walks the tree with a stack of its own. Children are pushed in reverse so that the first comes
// off first: if bone 0 has children 1 and 4, and bone 1 has child 2, the order is 0, 1, 2, 4. The
// marks in aPlaced keep a bone from being listed twice, and end the walk if links form a loop.
void V3DSkeleton::AddTreeToOrder(int iTop, std::vector<bool>& aPlaced)
{
    std::vector<int> aPending{iTop};
    while (!aPending.empty()) {
        const int index = aPending.back();
        aPending.pop_back();
        const V3DBone* pBone = GetBone(index);
        // The null test comes first, because it also stops an index out of range from reaching
        // aPlaced.
        if (!pBone || aPlaced[index])
            continue;
        aPlaced[index] = true;
        m_aUpdateOrder.push_back(index);
        aPending.insert(aPending.end(), pBone->GetChildren().rbegin(), pBone->GetChildren().rend());
    }
}

bool V3DSkeleton::Update(int iDeltaTime)
{
    ++m_uUpdateCount;
    // Stays empty without an owner or engine; otherwise it lives until the return and so spans the
    // whole loop over the bones.
    std::optional<ScopedTiming> timing;
    if (m_pOwner && m_pOwner->GetV3DEngine())
        timing.emplace(m_pOwner->GetV3DEngine()->GetStatistics(), V3DTiming::SkeletonTick);

    for (const int index : GetUpdateOrder())
        m_aBones[index]->Update(iDeltaTime);
    return true;
}

void V3DSkeleton::ComputeBonePose(std::vector<V3DMATRIX4>& aOut, bool bScaled)
{
    std::vector<V3DMATRIX4> aRelTMs;
    aRelTMs.reserve(m_aBones.size());
    for (const auto& pBone : m_aBones)
        aRelTMs.push_back(pBone->GetBindRelativeTM());
    ComputeBonePoseFromRelTMs(aRelTMs, aOut, bScaled);
}

void V3DSkeleton::ComputeBonePoseFromRelTMs(std::span<const V3DMATRIX4> aRelTMs, std::vector<V3DMATRIX4>& aOut,
                                            bool bScaled)
{
    // With too few matrices aOut keeps its old content, so a caller can't tell this from success
    // by the call alone.
    if (m_aBones.empty() || aRelTMs.size() < m_aBones.size())
        return;

    aOut.assign(m_aBones.size(), g_matIdentity);
    for (const int index : GetUpdateOrder()) {
        const V3DBone& bone = *m_aBones[index];
        V3DMATRIX4 mat = bone.Mirror(aRelTMs[index]);
        if (const V3DBone* pParent = bone.GetParentPtr()) {
            if (bScaled)
                mat.SetPosition(mat.GetPosition() * (pParent->GetAccumulatedScale() * bone.GetLenFactor()));
            // From a root down, the parent's entry is already in skeleton space, as the update
            // order puts it first.
            mat *= aOut[bone.GetParent()];
        }
        aOut[index] = mat;
    }

    // Last, because children stand on the matrix of their parent without its scale.
    for (int i = 0; bScaled && i < GetBoneNum(); ++i)
        aOut[i] = m_aBones[i]->GetWholeScaleTM() * aOut[i];
}

void V3DSkeleton::SetRootScale(float fScale)
{
    if (fScale == m_fRootScale)
        return;
    m_fRootScale = fScale;
    // The roots alone are told; the other bones are not visited here.
    for (const int iRoot : m_aRootBones)
        m_aBones[iRoot]->UpdateWholeScale();
}

void V3DSkeleton::RefreshHooksOfBone(const V3DBone* pBone)
{
    for (const auto& pHook : m_aHooks) {
        if (pHook->GetBonePtr() == pBone)
            pHook->RefreshScaledOffset();
    }
}

void V3DSkeleton::RefreshAllHooks()
{
    for (const auto& pHook : m_aHooks)
        pHook->RefreshScaledOffset();
    if (m_pOwner)
        m_pOwner->UpdateHangerBoneScales();
}

void V3DSkeleton::CalcFootOffset(std::string_view footBone)
{
    // Without limb scaling, or without bones, the foot bone and the offset keep their values.
    if (!V3DBone::UsesLimbScale() || m_aBones.empty())
        return;

    std::vector<V3DMATRIX4> aPose;
    ComputeBonePose(aPose, false);
    m_iFootBone = -1;
    // A failed search leaves the index at -1, and the bone with the smallest height in the
    // unscaled pose is taken instead.
    if (footBone.empty() || !GetBone(footBone, &m_iFootBone))
        m_iFootBone = static_cast<int>(std::ranges::min_element(aPose, {}, &V3DMATRIX4::_42) - aPose.begin());

    // The spot of ground under the foot, as the foot sees it, must be on the ground after scaling too.
    const V3DMATRIX4 matFoot = aPose[m_iFootBone];
    // Take an upright foot bone at height 1: the sole is 1 below it in its own space. If scaling
    // lifts the bone to 3 but leaves its own size alone, the sole comes out at 3 - 1 = 2, which is
    // the offset.
    const V3DVECTOR3 vSole = V3DVECTOR3(matFoot._41, 0, matFoot._43) * matFoot.GetInverse();
    ComputeBonePose(aPose, true);
    m_fFootOffset = (vSole * aPose[m_iFootBone]).y;
}
