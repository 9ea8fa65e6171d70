#pragma once

#include "foundation/file/VFile.h"

#include <cstdint>
#include <optional>
#include <vector>

/// A file whose bytes are one block of memory that can be handed over whole, as the clipboard takes and gives it.
/// An archive writes glyphs into it for copying and reads them back for pasting.
class FWSharedFile : public VFile {
public:
    using Block = std::vector<std::uint8_t>;

    /// With a grow size of 0 the block never grows; otherwise the first block has at least that many bytes.
    explicit FWSharedFile(std::uint32_t growSize);

    /// Writes at the position; a block that is too small grows to exactly what is needed, if it may.
    bool Write(const void* pBuffer, std::size_t size, std::size_t* pCount = nullptr) override;
    /// As much as the block holds after the position; at its end, nothing and true. False without a block.
    bool Read(void* pBuffer, std::size_t size, std::size_t* pCount) override;

    std::size_t GetPos() const override { return m_dwPosition; }
    /// From the start, from the position, or from the last byte. False, with the position kept, for one that does
    /// not lie inside the block.
    bool Seek(std::int64_t offset, VFSeek origin) override;
    std::size_t GetFileLength() const override { return m_dwMemSize; }

    /// Takes the block in place of the one held so far, and reads it from its start.
    void Attach(Block block, bool bGrowable);
    /// Gives the block up to the caller; nothing when none is held.
    std::optional<Block> Detach();

    std::uint32_t GetMemSize() const { return m_dwMemSize; }

private:
    std::optional<Block> m_memory;
    std::uint32_t m_dwMemSize = 0;
    std::uint32_t m_dwGrowSize;
    bool m_bGrowable;
    std::uint32_t m_dwPosition = 0;
};
