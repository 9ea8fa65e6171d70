#include "VPhysXIntegration/descriptors/VPhysXObjectDescManager.h"

#include "VPhysXIntegration/streams/VPhysXFileStream.h"
#include "platform/os/Format.h"

/// Hands each descriptor of a file to the manager as soon as it is whole.
struct VPhysXObjectDescManager::FileReader {
    void Fields(VPhysXRecord& record)
    {
        // The count allocates nothing: the descriptors are read one by one until the first that fails.
        std::uint32_t left = 0;
        record.Value(left);
        std::unique_ptr<VPhysXObjectDesc> pDesc;
        for (; left != 0 && TypedDescField(record, pDesc); --left)
            manager.Keep(std::move(pDesc), szPath);
    }

    VPhysXObjectDescManager& manager;
    const char* szPath;
};

bool VPhysXObjectDescManager::Load(const char* szPath)
{
    VPhysXFileStream stream(szPath ? szPath : "", true);
    return LoadFromStream(&stream, szPath);
}

bool VPhysXObjectDescManager::LoadFromStream(physics::NxStream* pStream, const char* szPath)
{
    if (!pStream)
        return false;
    // A file that is missing, or too short for its count, reads as a count of 0.
    if (pStream->failed() || pStream->bytesLeft() < sizeof(std::uint32_t))
        return true;
    FileReader reader{*this, szPath ? szPath : ""};
    return VPhysXRecord::Load(*pStream, reader, szPath);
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
