/*
 * Keeps the name of the bone or hook that an object hangs on and follows its matrix. Load or Bind
 * sets the target; FindBone and FindHook look it up in the owner's skeleton, and m_bOnBone lets
 * only one of them search. Update copies the target's matrix without scale, and GetBoneScale gives
 * the scale separately.
 */
#include "skin/hangers/V3DHanger.h"

#include "engine/core/V3DLog.h"
#include "foundation/record/Record.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DSkeleton.h"

namespace {

// Load and Save skip the same number of bytes, which keeps what follows the record in place.
constexpr std::size_t kPaddingBytes = 3;

} // namespace

bool V3DHanger::Load(VFile* pFile)
{
    BinaryReader record(*pFile);
    VString strName;
    if (!record.Read(strName))
        return V3DFail("V3DHanger::Load, Failed to Load hanger name");
    SetName(strName);
    if (!record.Read(m_strBindName))
        return V3DFail("V3DHanger::Load, Failed to Load bind target name");

    // The type in front of the record has chosen the class; its repetition here cannot change that.
    std::int32_t iRepeatedType = 0;
    record.Read(iRepeatedType, m_bOnBone);
    return record.Skip(kPaddingBytes) || V3DFail("V3DHanger::Load(), Failed to read hanger data!");
}

bool V3DHanger::Save(VFile* pFile) const
{
    BinaryWriter record(*pFile);
    if (!record.Write(GetName()))
        return V3DFail("V3DHanger::Save, Failed to save hanger name");
    if (!record.Write(m_strBindName))
        return V3DFail("V3DHanger::Save, Failed to save bind target name");
    // The type has to be written, though Load discards it, because Load reads a value there ahead
    // of the flag.
    record.Write(m_eType, m_bOnBone);
    return record.Skip(kPaddingBytes) || V3DFail("V3DHanger::Save(), Failed to write hanger data!");
}

void V3DHanger::Bind(bool bOnBone, std::string_view name)
{
    m_bOnBone = bOnBone;
    m_strBindName = name;
    // Forgets the index found for the old target, which must not serve for the new name.
    m_iBindIndex = -1;
}

bool V3DHanger::Update(int)
{
    if (V3DSkeletonHook* pHook = FindHook())
        m_matBind = pHook->GetNoScaleAbsTM();
    else if (const V3DBone* pBone = FindBone())
        m_matBind = pBone->GetNoScaleAbsTM();
    else
        return false;
    return true;
}

float V3DHanger::GetBoneScale()
{
    if (!m_bScaleWithBone)
        return 1;
    const V3DSkeletonHook* pHook = FindHook();
    // A hook has the scale of the bone it belongs to; when no bone is found the scale is 1.
    const V3DBone* pBone = pHook ? pHook->GetBonePtr() : FindBone();
    return pBone ? pBone->GetAccumulatedScale() : 1;
}

V3DBone* V3DHanger::FindBone()
{
    const V3DSkeleton* pSkeleton = m_pOwner->GetSkeleton();
    return pSkeleton && m_bOnBone ? pSkeleton->GetBone(m_strBindName, &m_iBindIndex) : nullptr;
}

V3DSkeletonHook* V3DHanger::FindHook()
{
    // Shares m_iBindIndex with FindBone, so the index means a hook or a bone according to
    // m_bOnBone.
    const V3DSkeleton* pSkeleton = m_pOwner->GetSkeleton();
    return pSkeleton && !m_bOnBone ? pSkeleton->GetHook(m_strBindName, &m_iBindIndex) : nullptr;
}
