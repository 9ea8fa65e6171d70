/*
 * Opens a sound file through VFileImage and hands ownership to the caller, who can give it back to
 * be closed; a null given back is ignored.
 */
#include "sound/buffer/VMSoundFileCache.h"

#include "foundation/file/VFileImage.h"
#include "sound/VMLog.h"

std::unique_ptr<VFileImage> VMSoundFileCache::LoadFile(const char* szPath) const
{
    auto pFile = std::make_unique<VFileImage>();
    if (pFile->Open("", szPath, VFOPEN_READ))
        return pFile;
    VMLog("VMSoundFileCache::LoadFile, Can't load sound file [%s]", szPath);
    return nullptr;
}

void VMSoundFileCache::ReleaseFile(std::unique_ptr<VFileImage> pFile) const
{
    if (pFile)
        pFile->Close();
}
