/*
 * Keeps a file's contents in one growing memory block. Writing extends the block as needed, and
 * the length follows the furthest byte written, while the capacity may be larger. A block can be
 * taken over with `Attach` and given away with `Detach`; in between this object owns it.
 */
#include "foundation/file/VMemFile.h"

#include "foundation/file/VFileModule.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

/// From this capacity on the block grows by half at least, so that filling a large file stays linear in time.
constexpr std::size_t kLargeCapacity = 64 * 1024;

} // namespace

VMemFile::VMemFile()
{
    m_uFlags = VFOPEN_CREATE;
}

VMemFile::VMemFile(std::span<const std::uint8_t> bytes) : VMemFile()
{
    VMemFile::Write(bytes.data(), bytes.size());
    m_nPosition = 0;
}

bool VMemFile::Attach(void* pBlock, std::size_t size, std::size_t growStep)
{
    // The block must be one that `VMemRealloc` can grow, since later writes hand it over. With a
    // step of 0 its bytes are the contents; with another step it is only room, and the file starts
    // empty.
    if (m_pBlock)
        return false;
    m_pBlock.reset(static_cast<std::uint8_t*>(pBlock));
    m_nCapacity = pBlock ? size : 0;
    m_nLength = growStep == 0 ? m_nCapacity : 0;
    m_nPosition = 0;
    m_nGrowStep = growStep;
    return true;
}

void* VMemFile::Detach()
{
    // The length is lost here, so a caller who needs it must ask before detaching.
    m_nCapacity = m_nLength = m_nPosition = 0;
    return m_pBlock.release();
}

bool VMemFile::Open(std::string_view, std::uint32_t)
{
    return false;
}

bool VMemFile::Close()
{
    return false;
}

bool VMemFile::Read(void* pBuffer, std::size_t size, std::size_t* pCount)
{
    // Noted before the read moves the position. A read that gets fewer bytes than it asked for is
    // still true; only one that starts at the end is false.
    const bool bDataLeft = m_nPosition < m_nLength;
    ReadWithin(GetBytes(), m_nPosition, pBuffer, size, pCount);
    return bDataLeft;
}

bool VMemFile::Write(const void* pBuffer, std::size_t size, std::size_t* pCount)
{
    if (!ExtendFileBeforeWrite(size)) {
        VFLog("VMemFile::Write, Failed to allocate memory");
        return RefuseWrite(pCount);
    }
    // A file without a block has a null pointer here, which `memcpy` must not be given even for no
    // bytes.
    if (size > 0)
        std::memcpy(m_pBlock.get() + m_nPosition, pBuffer, size);
    m_nPosition += size;
    m_nLength = std::max(m_nLength, m_nPosition);
    if (pCount)
        *pCount = size;
    return true;
}

bool VMemFile::ExtendFileBeforeWrite(std::size_t size)
{
    // Relies on the position never exceeding the capacity, or the subtraction would wrap.
    const std::size_t room = m_nCapacity - m_nPosition;
    if (size <= room)
        return true;

    // A full block of 100000 bytes with step 0 grows by 50000 for a write of 10; a full one of
    // 1000 grows by just 10.
    const std::size_t growth =
        std::max({size - room, m_nGrowStep, m_nCapacity >= kLargeCapacity ? m_nCapacity / 2 : 0});
    const bool bRepresentable = growth <= std::numeric_limits<std::size_t>::max() - m_nCapacity;
    void* pGrown = bRepresentable ? VMemRealloc(m_pBlock.get(), m_nCapacity + growth) : nullptr;
    if (!pGrown) {
        VFLog("VMemFile::ExtendFileBeforeWrite, Not enough memory");
        return false;
    }
    static_cast<void>(m_pBlock.release()); // it has become the grown block
    m_pBlock.reset(static_cast<std::uint8_t*>(pGrown));
    m_nCapacity += growth;
    return true;
}

bool VMemFile::ReadLine(char* pBuffer, std::size_t size, std::size_t* pLength)
{
    return ReadLineWithin(GetBytes(), m_nPosition, pBuffer, size, pLength);
}

bool VMemFile::Seek(std::int64_t offset, VFSeek origin)
{
    // Bounded by the length, not the capacity, so spare room does not count as contents.
    return SeekWithin(m_nLength, offset, origin, m_nPosition);
}
