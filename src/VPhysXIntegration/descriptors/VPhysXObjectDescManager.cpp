#include "VPhysXIntegration/descriptors/VPhysXObjectDescManager.h"

#include "VPhysXIntegration/streams/VPhysXFileImageStream.h"
#include "foundation/log/VLogOutput.h"
#include "platform/os/Format.h"

/// Hands each descriptor of a file to the manager as soon as it is whole.
struct VPhysXObjectDescManager::FileReader {
    void Fields(VPhysXRecord& record)
    {
        std::unique_ptr<VPhysXObjectDesc> pDesc;
        for (std::size_t left = record.Count({}); left != 0 && TypedDescField(record, pDesc); --left)
            manager.Keep(std::move(pDesc), szPath);
    }

    VPhysXObjectDescManager& manager;
    const char* szPath;
};

bool VPhysXObjectDescManager::Load(const char* szPath)
{
    VPhysXFileImageStream stream(szPath);
    return LoadFromStream(&stream, szPath);
}

bool VPhysXObjectDescManager::LoadFromStream(physics::NxStream* pStream, const char* szPath)
{
    FileReader reader{*this, szPath ? szPath : ""};
    if (pStream && VPhysXRecord::Load(*pStream, reader, szPath))
        return true;
    VLogOutput(kLogError, "VPhysXObjectDescManager::Load, failed to load %s", reader.szPath);
    return false;
}

void VPhysXObjectDescManager::Keep(std::unique_ptr<VPhysXObjectDesc> pDesc, const char* szPath)
{
    m_Table.put(os::Format("%s<%s>", szPath, pDesc->GetName() ? pDesc->GetName() : ""), pDesc.get());
    m_Table.put(szPath, pDesc.get()); // Only the file's first gets in.
    m_aDescs.Add(std::move(pDesc));
}

void VPhysXObjectDescManager::Release()
{
    m_Table.clear();
    m_aDescs.Release();
}

VPhysXObjectDesc* VPhysXObjectDescManager::FindObjectDesc(std::string_view key) const
{
    VPhysXObjectDesc* const* ppDesc = m_Table.get(key);
    return ppDesc ? *ppDesc : nullptr;
}
