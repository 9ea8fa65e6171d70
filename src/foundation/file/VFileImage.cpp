/*
 * Serves reads from one block of memory, through a pointer, a length and a position. The block is
 * either owned, filled by `Init` from a package or from disk, or borrowed from the caller; reading
 * does not tell them apart. `Release` drops the data but keeps the name, while `Close` drops both.
 * Both forms of `Open` finish with `ReadTag`, which reads through this class's own `Read`.
 */
#include "foundation/file/VFileImage.h"

#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VFilePackage.h"
#include "foundation/file/VFilePath.h"

bool VFileImage::Open(std::string_view path, std::uint32_t flags)
{
    if (!(flags & VFOPEN_READ)) {
        Close();
        VFLog("VFileImage::Open Current we only support read flag to operate a file image");
        return false;
    }
    if (!Init(path))
        return false;
    m_uFlags = flags;
    ReadTag();
    return true;
}

bool VFileImage::Open(std::string_view path, std::span<const std::uint8_t> bytes, std::uint32_t flags)
{
    Close();
    // Hands the call to the other overload for its log message and its failure.
    if (!(flags & VFOPEN_READ))
        return Open(path, flags);
    SetName(path);
    m_pBytes = bytes.data();
    m_nLength = bytes.size();
    m_bOpen = true;
    m_uFlags = flags;
    ReadTag();
    return true;
}

bool VFileImage::Close()
{
    Release();
    SetName({});
    return true;
}

bool VFileImage::Init(std::string_view path)
{
    // The name is set first because `Release` leaves it alone and both loaders and the messages
    // use it.
    SetName(path);
    Release();
    const VString& name = GetFullName();
    if (!LoadFromPackage(name) && !LoadFromDisk(name))
        return false;
    m_pBytes = m_pData.get();
    // Checked for both sources. Bytes that a caller hands to `Open` skip this check, so an empty
    // file can be opened that way.
    if (m_nLength == 0) {
        VFLog("VFileImage::Init The file [%s] is zero length!", name.c_str());
        Release();
        return false;
    }
    m_bOpen = true;
    return true;
}

void VFileImage::Release()
{
    m_pData.reset();
    m_pBytes = nullptr;
    m_nLength = 0;
    m_nPosition = 0;
    // Also what leaves the time at 0 for a package file, since only `LoadFromDisk` sets it.
    m_uFileTime = 0;
    m_bOpen = false;
}

bool VFileImage::LoadFromPackage(std::string_view path)
{
    const std::unique_ptr<VSharedFile> pShared = g_VFilePackMan.OpenSharedFile(path);
    if (!pShared)
        return false;
    // The size is taken before the block moves out of `pShared`.
    m_nLength = pShared->Bytes().size();
    m_pData = std::move(pShared->pData);
    return true;
}

bool VFileImage::LoadFromDisk(std::string_view path)
{
    os::File file;
    if (!file.Open(path, os::FileMode::Read)) {
        // Missing textures are not logged, whereas other missing files are.
        if (!VFIsTexturePath(path))
            VFLog("VFileImage::Can not open file [%s] from disk!", GetFullName().c_str());
        return false;
    }
    const std::size_t length = file.Length();
    VMemPtr<std::uint8_t[]> pData(static_cast<std::uint8_t*>(VMemAlloc(length)));
    if (!pData) {
        VFLog("VFileImage::Init Not enough memory!");
        return false;
    }
    if (file.ReadAt(0, pData.get(), length) != length) {
        VFLog("VFileImage::Init Can not read file [%s]!", GetFullName().c_str());
        return false;
    }
    // The members change only after a complete read, so a failed load leaves the image released.
    m_pData = std::move(pData);
    m_nLength = length;
    m_uFileTime = static_cast<std::uint32_t>(file.ModifiedTime());
    return true;
}

bool VFileImage::Read(void* pBuffer, std::size_t size, std::size_t* pCount)
{
    const std::size_t count = ReadWithin(GetBytes(), m_nPosition, pBuffer, size, pCount);
    // Unlike the disk version, this is false at the end of the data.
    return count > 0 || size == 0;
}

bool VFileImage::Write(const void*, std::size_t, std::size_t* pCount)
{
    return RefuseWrite(pCount);
}

bool VFileImage::ReadLine(char* pBuffer, std::size_t size, std::size_t* pLength)
{
    return ReadLineWithin(GetBytes(), m_nPosition, pBuffer, size, pLength);
}

bool VFileImage::Seek(std::int64_t offset, VFSeek origin)
{
    return SeekWithin(m_nLength, offset, origin, m_nPosition);
}
