/*
 * Works out where a hook is in the world from its offset and its bone, or from the skeleton when
 * its index names no bone. Load, Save and Duplicate carry only the unscaled offset, and the scaled
 * one starts as a copy of it. The getters go through Update, which keeps its result until the
 * skeleton's update count changes.
 */
#include "skin/skeleton/V3DSkeletonHook.h"

#include "engine/core/V3DLog.h"
#include "foundation/record/Record.h"
#include "skin/skeleton/V3DSkeleton.h"

bool V3DSkeletonHook::Load(VFile* pFile)
{
    VString strName;
    if (!BinaryReader(*pFile).Read(strName, m_iType, m_iBone, m_matHook))
        return V3DFail("V3DSkeletonHook::Load, Failed to read hook data");
    SetName(strName);
    m_matScaledHook = m_matHook;
    return true;
}

bool V3DSkeletonHook::Save(VFile* pFile) const
{
    // The order must stay the one in which Load reads.
    return BinaryWriter(*pFile).Write(GetName(), m_iType, m_iBone, m_matHook)
           || V3DFail("V3DSkeletonHook::Save, Failed to save hook data");
}

std::unique_ptr<V3DSkeletonHook> V3DSkeletonHook::Duplicate(V3DSkeleton* pNewSkeleton) const
{
    auto pHook = std::make_unique<V3DSkeletonHook>(pNewSkeleton);
    pHook->SetName(GetName());
    pHook->m_iBone = m_iBone;
    pHook->m_iType = m_iType;
    pHook->m_matHook = pHook->m_matScaledHook = m_matHook;
    return pHook;
}

void V3DSkeletonHook::Update(bool bForce)
{
    const V3DBone* pBone = GetBonePtr();
    if (!pBone) {
        // The skeleton itself can move between two updates.
        m_matAbsolute = m_matNoScaleAbsolute = m_matScaledHook * m_pSkeleton->GetAbsoluteTM();
        return;
    }
    // Only hooks on a bone can reuse their matrices; bForce recomputes them within the same
    // update.
    if (!bForce && m_uLastUpdate == m_pSkeleton->GetUpdateCount())
        return;

    m_uLastUpdate = m_pSkeleton->GetUpdateCount();
    m_matNoScaleAbsolute = m_matScaledHook * pBone->GetNoScaleAbsTM();
    const float fScale = pBone->GetAccumulatedScale();
    m_matAbsolute = V3DScaleAlongAxes(m_matNoScaleAbsolute, fScale, fScale, fScale);
}

const V3DMATRIX4& V3DSkeletonHook::GetAbsoluteTM()
{
    Update(false);
    return m_matAbsolute;
}

const V3DMATRIX4& V3DSkeletonHook::GetNoScaleAbsTM()
{
    Update(false);
    return m_matNoScaleAbsolute;
}

void V3DSkeletonHook::RefreshScaledOffset()
{
    // Starts from the unscaled m_matHook each time, so repeated calls do not pile up scale. Only
    // the position changes, and a hook without a bone keeps its offset.
    if (const V3DBone* pBone = GetBonePtr())
        m_matScaledHook.SetPosition(m_matHook.GetPosition() * pBone->GetWholeScaleTM());
}

V3DBone* V3DSkeletonHook::GetBonePtr() const
{
    return m_pSkeleton->GetBone(m_iBone);
}
