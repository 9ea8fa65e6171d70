#include "TBFWEditorLib/clipboard/FWSharedFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr std::uint64_t kMaxBlockSize = std::numeric_limits<std::uint32_t>::max();

} // namespace

FWSharedFile::FWSharedFile(std::uint32_t growSize) : m_dwGrowSize(growSize), m_bGrowable(growSize != 0) {}

bool FWSharedFile::Write(const void* pBuffer, std::size_t size, std::size_t* pCount)
{
    if (pCount)
        *pCount = 0;
    const std::uint64_t end = std::uint64_t{m_dwPosition} + size;
    if (end > kMaxBlockSize)
        return false;
    try {
        if (!m_memory) {
            m_memory.emplace(std::max<std::size_t>(size, m_dwGrowSize));
            m_dwMemSize = static_cast<std::uint32_t>(m_memory->size());
            m_dwPosition = 0;
        }
        if (end > m_dwMemSize) {
            if (!m_bGrowable)
                return false;
            m_memory->resize(end);
            m_dwMemSize = static_cast<std::uint32_t>(end);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }

    if (size > 0)
        std::memcpy(m_memory->data() + m_dwPosition, pBuffer, size);
    m_dwPosition += static_cast<std::uint32_t>(size);
    if (pCount)
        *pCount = size;
    return true;
}

bool FWSharedFile::Read(void* pBuffer, std::size_t size, std::size_t* pCount)
{
    if (pCount)
        *pCount = 0;
    if (!m_memory)
        return false;
    const std::size_t count = std::min<std::size_t>(size, m_dwMemSize - m_dwPosition);
    if (count > 0)
        std::memcpy(pBuffer, m_memory->data() + m_dwPosition, count);
    m_dwPosition += static_cast<std::uint32_t>(count);
    if (pCount)
        *pCount = count;
    return true;
}

bool FWSharedFile::Seek(std::int64_t offset, VFSeek origin)
{
    std::int64_t position = offset;
    if (origin == VFSeek::Current)
        position += m_dwPosition;
    else if (origin == VFSeek::End)
        position += std::int64_t{m_dwMemSize} - 1;
    if (position < 0 || position >= std::int64_t{m_dwMemSize})
        return false;
    m_dwPosition = static_cast<std::uint32_t>(position);
    return true;
}

void FWSharedFile::Attach(Block block, bool bGrowable)
{
    if (block.size() > kMaxBlockSize)
        block.resize(kMaxBlockSize);
    m_dwMemSize = static_cast<std::uint32_t>(block.size());
    m_memory = std::move(block);
    m_bGrowable = bGrowable;
    m_dwPosition = 0;
}

std::optional<FWSharedFile::Block> FWSharedFile::Detach()
{
    std::optional<Block> memory = std::move(m_memory);
    m_memory.reset();
    m_dwMemSize = 0;
    m_dwPosition = 0;
    return memory;
}
