#pragma once

#include "foundation/file/VFile.h"
#include "foundation/memory/VMemory.h"

#include <span>

/// A file in a growing block of memory. It has no tag and is neither opened nor closed.
class VMemFile : public VFile {
public:
    static constexpr std::size_t kDefaultGrowStep = 1024;

    VMemFile();
    /// Holds a copy of the bytes, to be read from the start.
    explicit VMemFile(std::span<const std::uint8_t> bytes);

    /// Takes over a block from `VMemAlloc`: as data to read when `growStep` is 0, otherwise as empty space.
    /// A block of another origin must be detached again and must not grow. False when a block is held already.
    bool Attach(void* pBlock, std::size_t size, std::size_t growStep);
    /// Gives up the block, which writing may have moved.
    void* Detach();

    using VFile::Open;
    bool Open(std::string_view path, std::uint32_t flags) override;
    bool Close() override;

    /// Copies what is there. False when the position is at the end of the data.
    bool Read(void* pBuffer, std::size_t size, std::size_t* pCount) override;
    bool Write(const void* pBuffer, std::size_t size, std::size_t* pCount = nullptr) override;
    bool ReadLine(char* pBuffer, std::size_t size, std::size_t* pLength = nullptr) override;

    std::size_t GetPos() const override { return m_nPosition; }
    /// The position is kept within the data.
    bool Seek(std::int64_t offset, VFSeek origin) override;
    std::size_t GetFileLength() const override { return m_nLength; }

    /// Valid until the next write.
    std::span<const std::uint8_t> GetBytes() const { return {m_pBlock.get(), m_nLength}; }
    std::size_t GetCapacity() const { return m_nCapacity; }

private:
    bool ExtendFileBeforeWrite(std::size_t size);

    VMemPtr<std::uint8_t[]> m_pBlock;
    std::size_t m_nCapacity = 0;
    std::size_t m_nLength = 0;
    std::size_t m_nPosition = 0;
    std::size_t m_nGrowStep = kDefaultGrowStep;
};
