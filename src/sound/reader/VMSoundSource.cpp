/*
 * Adapts VFile to C-style callbacks. The void pointer is cast straight back, so it must have been
 * made from a VFile pointer, not from one to a derived class.
 */
#include "sound/reader/VMSoundSource.h"

#include "foundation/file/VFileImage.h"
#include "platform/os/FileSystem.h"

#include <cstdio>

std::unique_ptr<VFile> VMOpenSoundSource(const char* szPath)
{
    std::unique_ptr<VFile> pFile = os::IsFile(szPath) ? std::make_unique<VFile>() : std::make_unique<VFileImage>();
    return pFile->Open(szPath, VFOPEN_READ | VFOPEN_BINARY) ? std::move(pFile) : nullptr;
}

std::size_t VMReadSoundSource(void* pFile, void* pBuffer, std::size_t size)
{
    std::size_t count = 0;
    // A failed read also gives 0, so a decoder takes it for the end of the file.
    return static_cast<VFile*>(pFile)->Read(pBuffer, size, &count) ? count : 0;
}

std::int64_t VMSeekSoundSource(void* pFile, std::int64_t offset, int whence)
{
    VFile& file = *static_cast<VFile*>(pFile);
    // Returns the position reached, as mpg123 expects; the Ogg callback reduces it to 0 or -1.
    const auto seek = [&](VFSeek origin) {
        return file.Seek(offset, origin) ? static_cast<std::int64_t>(file.GetPos()) : -1;
    };
    switch (whence) {
    case SEEK_SET: return seek(VFSeek::Start);
    case SEEK_CUR: return seek(VFSeek::Current);
    case SEEK_END: return seek(VFSeek::End);
    default: return -1;
    }
}
