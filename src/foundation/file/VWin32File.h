#pragma once

#include "foundation/file/VFile.h"

/// A disk file that is only read, as raw bytes from byte 0: it knows no tag, no lines and no strings.
class VWin32File : public VFile {
public:
    using VFile::Open;
    /// Needs `VFOPEN_READ`.
    bool Open(std::string_view path, std::uint32_t flags) override;

    bool Write(const void* pBuffer, std::size_t size, std::size_t* pCount = nullptr) override;
    bool ReadLine(char* pBuffer, std::size_t size, std::size_t* pLength = nullptr) override;
    bool ReadString(VString& text) override;
    bool ReadString(char* pBuffer, std::size_t size, std::size_t* pLength = nullptr) override;
};

/// Whether the path opens for reading on disk.
bool VWin32FileExists(std::string_view path);
