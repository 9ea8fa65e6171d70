/*
 * Creates joints by kind, copies them and reads or writes their records. A joint refers to its
 * bones and to the next joint by index and looks them up in the skeleton given to Init, so the
 * indexes also hold in a clone whose parts have the same order. Update follows these links from
 * joint to joint.
 */
#include "skin/skeleton/V3DJoint.h"

#include "engine/core/V3DLog.h"
#include "foundation/record/Record.h"
#include "foundation/text/VStringFunctions.h"
#include "skin/skeleton/V3DAnimJoint.h"
#include "skin/skeleton/V3DControllerJoint.h"
#include "skin/skeleton/V3DSkeleton.h"

#include <algorithm>

namespace {

/// By V3DJointType.
constexpr V3DClassID kJointClasses[] = {V3DClassID::AnimJoint, V3DClassID::ControllerJoint,
                                        V3DClassID::ControllerJoint2, V3DClassID::ControllerJoint3};

} // namespace

V3DJoint::V3DJoint(V3DJointType type) : V3DObject(kJointClasses[static_cast<int>(type)]), m_eType(type) {}

std::unique_ptr<V3DJoint> V3DJoint::CreateJoint(int iKind, bool bClassID)
{
    // For an unknown class id the search stops at the end, which makes the index 4 and fails the
    // range check; ControllerJoint2 gives 2.
    const std::ptrdiff_t index =
        bClassID ? std::ranges::find(kJointClasses, static_cast<V3DClassID>(iKind)) - kJointClasses : iKind;
    if (index < 0 || index >= std::ssize(kJointClasses))
        return nullptr;

    const auto type = static_cast<V3DJointType>(index);
    if (type == V3DJointType::Anim)
        return std::make_unique<V3DAnimJoint>();
    return std::make_unique<V3DControllerJoint>(type);
}

void V3DJoint::SetName(const char* szName)
{
    V3DObject::SetName(szName);
    // Load and Duplicate set the name through this method too, so the ID follows it and needs no
    // place in the file.
    m_uNameID = VStrCRC32(GetName());
}

bool V3DJoint::Init(V3DSkeleton* pSkeleton)
{
    m_pSkeleton = pSkeleton;
    return true;
}

std::unique_ptr<V3DJoint> V3DJoint::Duplicate(V3DSkeleton* pNewSkeleton) const
{
    // The Controller and the angles of a V3DControllerJoint are not carried over; whoever needs
    // them sets them on the copy.
    std::unique_ptr<V3DJoint> pJoint = CreateJoint(static_cast<int>(m_eType), false);
    pJoint->Init(pNewSkeleton);
    pJoint->SetName(GetName());
    pJoint->m_iFirstBone = m_iFirstBone;
    pJoint->m_iBone = m_iBone;
    pJoint->m_iNextJoint = m_iNextJoint;
    return pJoint;
}

bool V3DJoint::Update(int iDeltaTime)
{
    V3DJoint* pNext = GetNextJoint();
    // The chain ends at an index without a joint, such as -1. It must not loop back, as each step
    // is a nested call.
    return !pNext || pNext->Update(iDeltaTime);
}

bool V3DJoint::Load(VFile* pFile)
{
    BinaryReader record(*pFile);
    VString strName;
    if (!record.Read(strName))
        return V3DFail("V3DJoint::Load(), Failed to read joint name!");
    SetName(strName);
    return record.Read(m_iFirstBone, m_iBone, m_iNextJoint) || V3DFail("V3DJoint::Load(), Failed to read joint data!");
}

bool V3DJoint::Save(VFile* pFile) const
{
    BinaryWriter record(*pFile);
    if (!record.Write(GetName()))
        return V3DFail("V3DJoint::Save(), Failed to write joint name!");
    return record.Write(m_iFirstBone, m_iBone, m_iNextJoint)
           || V3DFail("V3DJoint::Save(), Failed to write joint data!");
}

V3DBone* V3DJoint::GetBonePtr() const
{
    return m_pSkeleton ? m_pSkeleton->GetBone(m_iBone) : nullptr;
}

V3DJoint* V3DJoint::GetNextJoint() const
{
    return m_pSkeleton ? m_pSkeleton->GetJoint(m_iNextJoint) : nullptr;
}
