/*
 * Hangs one child model on the owner's bone or hook by lining up the child's own connection hook
 * with it. Load reads the two names, LoadHangerObject builds the model from them, and
 * SetHangerObject takes the child and looks up the hook number that each Update relies on. A
 * changed CC name therefore has no effect until a child is set again.
 */
#include "skin/hangers/V3DSkinModelHanger.h"

#include "engine/core/V3DLog.h"
#include "foundation/record/Record.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DSkeleton.h"

V3DSkinModelHanger::V3DSkinModelHanger(V3DSkinModel* pOwner)
    : V3DHanger(V3DClassID::SkinModelHanger, V3DHangerType::SkinModel, pOwner)
{
}

V3DSkinModelHanger::~V3DSkinModelHanger() = default;

bool V3DSkinModelHanger::Load(VFile* pFile)
{
    if (!V3DHanger::Load(pFile))
        return false;
    BinaryReader record(*pFile);
    if (!record.Read(m_strModelFile))
        return V3DFail("V3DSkinModelHanger::Load, Failed to load model file string");
    return record.Read(m_strCCName) || V3DFail("V3DSkinModelHanger::Load, Failed to load CC name");
}

bool V3DSkinModelHanger::Save(VFile* pFile) const
{
    if (!V3DHanger::Save(pFile))
        return false;
    BinaryWriter record(*pFile);
    if (!record.Write(m_strModelFile))
        return V3DFail("V3DSkinModelHanger::Save, Failed to write model file string");
    return record.Write(m_strCCName) || V3DFail("V3DSkinModelHanger::Save, Failed to write CC name");
}

bool V3DSkinModelHanger::LoadHangerObject()
{
    auto pChild = std::make_unique<V3DSkinModel>();
    if (!pChild->Init(GetOwner()->GetV3DEngine()) || !pChild->Load(m_strModelFile))
        return V3DFail("V3DSkinModelHanger::LoadHangerObject, Failed to Load skin model %s", m_strModelFile.c_str());
    return SetHangerObject(std::move(pChild));
}

void V3DSkinModelHanger::ReleaseHangerObject()
{
    m_pChild.reset();
}

bool V3DSkinModelHanger::SetHangerObject(std::unique_ptr<V3DSkinModel> pChild)
{
    if (!pChild)
        return false;
    const V3DSkeleton* pSkeleton = pChild->GetSkeleton();
    if (!pSkeleton || !pSkeleton->GetHook(m_strCCName, &m_iCCHook))
        m_iCCHook = -1;

    // Handed over once, when the child is hung; Update does not repeat it.
    pChild->SetLightInfo(GetOwner()->GetLightInfo());
    pChild->EnableSpecular(GetOwner()->IsSpecularEnabled());
    pChild->SetTransparent(GetOwner()->GetTransparent());
    m_pChild = std::move(pChild);
    return true;
}

bool V3DSkinModelHanger::Update(int iDeltaTime)
{
    V3DSkeleton* pSkeleton = m_pChild ? m_pChild->GetSkeleton() : nullptr;
    V3DSkeletonHook* pConnection = pSkeleton ? pSkeleton->GetHook(m_iCCHook) : nullptr;
    if (!pConnection)
        return true;
    if (!V3DHanger::Update(iDeltaTime))
        return false;

    const float fScale = GetBoneScale();
    pSkeleton->SetRootScale(fScale);
    V3DMATRIX4 matOffset = GetOffsetTM();
    // The offset's position grows with the bone: at scale 1.5, (0, 0, 2) becomes (0, 0, 3).
    matOffset.SetPosition(matOffset.GetPosition() * fScale);

    // Where the connection hook is depends on the child's own animation, so pose it at the origin first.
    m_pChild->SetAbsoluteTM(g_matIdentity);
    m_pChild->UpdateSkeletonAndAnim(iDeltaTime, GetOwner()->GetLastNoAnim());
    // Undoes the hook's place within the child, then applies offset and bind matrix. With
    // translations alone, a hook at (0, 1, 0), an offset of (0, 0, 3) and a bind at (5, 0, 0) put
    // the child's origin at (5, -1, 3), so the hook lands on (5, 0, 3).
    m_pChild->SetAbsoluteTM(pConnection->GetNoScaleAbsTM().GetInverse() * matOffset * GetBindTM());
    return m_pChild->UpdateInternal(iDeltaTime, true);
}
