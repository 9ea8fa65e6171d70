/*
 * Keeps one master for each model file, finds it again by name, and makes duplicates from it.
 * Loading is recursive, because a model's file can name child models, which come through
 * LoadMaster as well. A master is stored only after it has loaded, so children stand before their
 * parents.
 */
#include "legacy/model/V3DModelMan.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "foundation/file/VFileImage.h"
#include "foundation/record/LoadScopes.h"

bool V3DModelMan::Init(V3DEngine* pEngine)
{
    m_pDevice = pEngine->GetV3DDevice();
    return true;
}

void V3DModelMan::Release()
{
    // Parents go before the children they refer to; clear promises no such order.
    while (!m_aMasters.empty())
        m_aMasters.pop_back();
}

std::unique_ptr<V3DModel> V3DModelMan::LoadModelFile(std::string_view file)
{
    V3DModel* pMaster = LoadMaster(file);
    if (!pMaster)
        return nullptr;
    pMaster->GetEvents().ReleaseSFXBuffers();
    return pMaster->Duplicate();
}

V3DModel* V3DModelMan::LoadMaster(std::string_view file)
{
    for (const auto& pMaster : m_aMasters) {
        if (os::EqualsNoCase(pMaster->GetName(), file))
            return pMaster.get();
    }

    const VString name(file);
    VFileImage image;
    if (!image.Open(kFolder, name, VFOPEN_READ | VFOPEN_TEXT)) {
        V3DFail("V3DModelMan::LoadModelFile(), [%s] can not be located in the package.", name.c_str());
        return nullptr;
    }

    // A model that names itself as a child is not among the masters yet, so the lookup above
    // cannot end that recursion. A false visit fails the load before anything is parsed.
    const ScopedFileVisit visit(image.GetFullName());
    auto pModel = std::make_unique<V3DModel>();
    pModel->SetName(name);
    if (!visit || !pModel->Load(m_pDevice, &image)) {
        V3DFail("V3DModelMan::LoadModelFile File %s parsed error!", name.c_str());
        return nullptr;
    }
    return m_aMasters.emplace_back(std::move(pModel)).get();
}
