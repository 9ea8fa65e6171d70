#pragma once

#include <memory>

class VFileImage;

/// Fetches the files of short sounds, from the packages first. It keeps nothing between calls.
class VMSoundFileCache {
public:
    /// The path is relative to the base directory. Null, and logged, when there is no such file.
    std::unique_ptr<VFileImage> LoadFile(const char* szPath) const;
    void ReleaseFile(std::unique_ptr<VFileImage> pFile) const;
};
