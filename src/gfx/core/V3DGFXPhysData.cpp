#include "gfx/core/V3DGFXPhysData.h"

#include "VPhysXIntegration/descriptors/VPhysXObjectDescManager.h"
#include "foundation/file/VFilePath.h"
#include "gfx/core/V3DGFXElement.h"

#include <algorithm>

VString GetGfxPhysDataPath(std::string_view effectPath)
{
    // The extension changed is that of the file's own name: a dot in a folder name ("Gfx\v1.2\fire") starts none,
    // or the companion would be looked for in another folder. The path may be of any length.
    VString path = effectPath;
    VFChangeFileExt(path, ".gphy");
    return path;
}

V3DGFXPhysData::V3DGFXPhysData(V3DGFXEx* pOwner) : m_pOwner(pOwner) {}

V3DGFXPhysData::~V3DGFXPhysData() = default;

bool V3DGFXPhysData::Load(const char* szPath)
{
    VPhysXObjectDescManager manager;
    if (!VFIsFileExist(szPath) || !manager.Load(szPath))
        return false;
    for (const auto& pDesc : manager.GetObjectDescs()) {
        if (std::unique_ptr<VPhysXObjectDesc> pCopy = pDesc->Clone())
            m_aDescs.push_back(std::move(pCopy));
    }
    return true;
}

void V3DGFXPhysData::Release()
{
    m_aDescs.clear();
    m_aElements.clear();
    m_iNextObjectNumber = 0;
}

VPhysXObjectDesc* V3DGFXPhysData::FindObjectDesc(std::string_view name) const
{
    const auto found = std::ranges::find_if(
        m_aDescs, [name](const auto& pDesc) { return pDesc->GetName() && pDesc->GetName() == name; });
    return found != m_aDescs.end() ? found->get() : nullptr;
}

void V3DGFXPhysData::AddElement(V3DGFXElement* pElement)
{
    if (!pElement->IsPhysElement())
        return;
    const VString name = VString::Formatted("%s_%d", "GFXVPE_", m_iNextObjectNumber++);
    if (VPhysXObjectDesc* pDesc = pElement->GetPhysObjectDesc())
        pDesc->SetName(name);
    if (std::ranges::count(m_aElements, pElement) == 0)
        m_aElements.push_back(pElement);
}

void V3DGFXPhysData::RemoveElement(V3DGFXElement* pElement)
{
    std::erase(m_aElements, pElement);
}
