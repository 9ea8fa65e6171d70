/*
 * Keeps an effect's file name behind the base hanger's record, loads the effect through the
 * engine's skin model manager and moves it along with the bone or hook. Until LoadHangerObject has
 * made an effect, Update succeeds without doing anything.
 */
#include "skin/hangers/V3DGFXHanger.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "foundation/record/Record.h"
#include "skin/model/V3DSkinModelMan.h"

bool V3DGFXHanger::Load(VFile* pFile)
{
    if (!V3DHanger::Load(pFile))
        return false;
    return BinaryReader(*pFile).Read(m_strGFXFile) || V3DFail("V3DGFXHanger::Load, Failed to load GFX file string");
}

bool V3DGFXHanger::Save(VFile* pFile) const
{
    // The base record comes first, in the order in which Load reads it.
    if (!V3DHanger::Save(pFile))
        return false;
    return BinaryWriter(*pFile).Write(m_strGFXFile) || V3DFail("V3DGFXHanger::Save, Failed to write GFX file string");
}

bool V3DGFXHanger::LoadHangerObject()
{
    if (!GetOwner()->GetV3DDevice())
        return true;
    m_pEffect = GetOwner()->GetV3DEngine()->GetSkinModelMan()->LoadHungEffect(m_strGFXFile);
    return m_pEffect || V3DFail("V3DGFXHanger::LoadHangerObject, Failed to Load GFX %s", m_strGFXFile.c_str());
}

bool V3DGFXHanger::Update(int iDeltaTime)
{
    if (!m_pEffect)
        return true;
    if (!V3DHanger::Update(iDeltaTime))
        return false;
    // Uses the bind matrix that the base Update has just refreshed.
    m_pEffect->SetParentTM(GetOffsetTM() * GetBindTM());
    return true;
}
