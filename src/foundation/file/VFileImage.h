#pragma once

#include "foundation/file/VFile.h"
#include "foundation/memory/VMemory.h"

#include <span>

/// A read-only file that is held whole in memory. It comes from a resource package when one has it, else from disk,
/// or from bytes that its caller has read from disk already.
class VFileImage : public VFile {
public:
    using VFile::Open;
    /// Needs `VFOPEN_READ`. An empty file does not open.
    bool Open(std::string_view path, std::uint32_t flags) override;
    /// Reads, in place, the bytes that were read from the path already, and is then what opening the file on disk
    /// with the flags would have given, an empty one included. The bytes must outlive the image.
    bool Open(std::string_view path, std::span<const std::uint8_t> bytes, std::uint32_t flags);
    bool Close() override;

    /// Loads the data without looking for a tag.
    bool Init(std::string_view path);
    void Release();

    /// Copies what is there. False only when bytes are wanted and none is left.
    bool Read(void* pBuffer, std::size_t size, std::size_t* pCount) override;
    bool Write(const void* pBuffer, std::size_t size, std::size_t* pCount = nullptr) override;
    bool ReadLine(char* pBuffer, std::size_t size, std::size_t* pLength = nullptr) override;

    std::size_t GetPos() const override { return m_nPosition; }
    /// The position is kept within the data.
    bool Seek(std::int64_t offset, VFSeek origin) override;
    std::size_t GetFileLength() const override { return m_nLength; }

    /// The whole file, its tag included. Valid until the image is closed.
    std::span<const std::uint8_t> GetBytes() const { return {m_pBytes, m_nLength}; }
    std::string_view GetText() const { return {reinterpret_cast<const char*>(m_pBytes), m_nLength}; }

private:
    bool LoadFromPackage(std::string_view path);
    bool LoadFromDisk(std::string_view path);

    VMemPtr<std::uint8_t[]> m_pData;
    /// The data, in the block above or in bytes that the caller holds.
    const std::uint8_t* m_pBytes = nullptr;
    std::size_t m_nLength = 0;
    std::size_t m_nPosition = 0;
};
