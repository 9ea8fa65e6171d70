/*
 * Presents two files as one stream, with the boundary at kFirstPartLimit. ReadAt and WriteAt let
 * Split work out each part's share, then handle the first part before the overflow. Open only
 * derives the overflow's path; the overflow itself is opened by OpenOverflow, which WriteAt and
 * CutTo call when they need it. A reader has to call OpenOverflow itself before it reads beyond
 * the limit.
 */
#include "foundation/file/package/PartFile.h"

#include "foundation/file/VFilePath.h"
#include "platform/os/FileSystem.h"

#include <algorithm>

namespace package {
namespace {

/// How a transfer divides between the two parts.
struct Split {
    // For 0x300 bytes at 0x7FFFFE00, the first part takes 0x100 and the other 0x200 start at
    // overflow offset 0. The inner min and max keep both subtractions from wrapping when the
    // offset lies on the other side of the limit.
    Split(std::uint64_t offset, std::size_t size)
        : firstBytes(std::min(size, PartFile::kFirstPartLimit - std::min(offset, PartFile::kFirstPartLimit))),
          overflowOffset(std::max(offset, PartFile::kFirstPartLimit) - PartFile::kFirstPartLimit)
    {
    }

    std::size_t firstBytes;
    std::uint64_t overflowOffset;
};

bool ReadPart(const os::File& part, std::uint64_t offset, std::span<std::uint8_t> buffer)
{
    // An empty share succeeds without touching its part, so a transfer within the first part works
    // while the overflow is closed.
    return buffer.empty() || part.ReadAt(offset, buffer.data(), buffer.size()) == buffer.size();
}

bool WritePart(os::File& part, std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    return bytes.empty()
           || (part.Seek(static_cast<std::int64_t>(offset)) && part.Write(bytes.data(), bytes.size()) == bytes.size()
               && part.Flush());
}

bool ClosePart(os::File& part)
{
    return !part.IsOpen() || part.Close();
}

} // namespace

bool PartFile::Open(std::string_view path, os::FileMode mode)
{
    Close();
    m_eMode = mode;
    m_strOverflowPath = path;
    VFChangeFileExt(m_strOverflowPath, ".pkx");
    return m_first.Open(path, mode);
}

bool PartFile::OpenOverflow()
{
    if (m_overflow.IsOpen())
        return true;
    const bool bCreate = m_eMode != os::FileMode::Read && !os::Exists(m_strOverflowPath);
    return m_overflow.Open(m_strOverflowPath, bCreate ? os::FileMode::Create : m_eMode);
}

bool PartFile::Close()
{
    // The first result is kept aside so that the overflow is closed even when closing the first
    // part fails.
    const bool bFirstWritten = ClosePart(m_first);
    return ClosePart(m_overflow) && bFirstWritten;
}

std::uint64_t PartFile::Length() const
{
    return m_first.Length() + m_overflow.Length();
}

bool PartFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const
{
    const Split split(offset, buffer.size());
    return ReadPart(m_first, offset, buffer.first(split.firstBytes))
           && ReadPart(m_overflow, split.overflowOffset, buffer.subspan(split.firstBytes));
}

bool PartFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    const Split split(offset, bytes.size());
    // The overflow is opened before anything is written, so a failure to open it leaves the first
    // part as it was.
    if (split.firstBytes < bytes.size() && !OpenOverflow())
        return false;
    return WritePart(m_first, offset, bytes.first(split.firstBytes))
           && WritePart(m_overflow, split.overflowOffset, bytes.subspan(split.firstBytes));
}

bool PartFile::CutTo(std::uint64_t length)
{
    // A length of exactly the limit still takes this branch and leaves an open, empty overflow.
    if (length >= kFirstPartLimit)
        return OpenOverflow() && m_overflow.SetLength(length - kFirstPartLimit);
    if (m_overflow.IsOpen() && !(m_overflow.Close() && os::RemoveFile(m_strOverflowPath)))
        return false;
    return m_first.SetLength(length);
}

} // namespace package
