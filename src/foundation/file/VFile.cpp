/*
 * Opens disk files, settles whether they are text or binary by their tag, and reads and writes raw
 * bytes, lines and strings. The string functions and the tag go through the virtual `Read`,
 * `Write` and `Seek`, so a derived class that overrides those gets them for its own data. The
 * `...Within` functions do the same work on a span of bytes and share one rule: the position
 * passed in is at most the length of the data, and they leave it so.
 */
#include "foundation/file/VFile.h"

#include "foundation/file/VFilePath.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kBinaryTag = "MOXB";
constexpr std::string_view kTextTag = "MOXT";
constexpr int kMaxLineEndLength = 2;

// With several flags set the first match wins: read, then create, then append. With none of them
// the open fails.
std::optional<os::FileMode> ModeOf(std::uint32_t flags)
{
    if (flags & VFOPEN_READ)
        return os::FileMode::Read;
    if (flags & VFOPEN_CREATE)
        return os::FileMode::Create;
    if (flags & VFOPEN_APPEND)
        return os::FileMode::Append;
    return std::nullopt;
}

bool IsLineEnd(char character)
{
    return character == '\r' || character == '\n';
}

void Report(std::size_t* pOut, std::size_t value)
{
    if (pOut)
        *pOut = value;
}

void Terminate(char* pBuffer, std::size_t length, std::size_t* pLength)
{
    // The buffer needs room for `length + 1` characters; the reported length includes the NUL.
    pBuffer[length] = '\0';
    Report(pLength, length + 1);
}

} // namespace

bool VFile::Open(std::string_view folder, std::string_view file, std::uint32_t flags)
{
    return Open(VFGetFullPathInFolder(folder, file), flags);
}

bool VFile::Open(std::string_view path, std::uint32_t flags)
{
    Close();
    SetName(path);
    if (!OpenOnDisk(m_strFullName, flags))
        return false;
    if (!(flags & VFOPEN_CREATE)) {
        ReadTag();
    } else if (!WriteTag()) {
        // Without its tag the file would later be taken for text, so a failed tag fails the whole
        // open.
        Close();
        return false;
    }
    return true;
}

bool VFile::Close()
{
    m_bOpen = false;
    // Closing when nothing is open counts as success, which lets `Open` call this unconditionally.
    return !m_diskFile.IsOpen() || m_diskFile.Close();
}

bool VFile::Read(void* pBuffer, std::size_t size, std::size_t* pCount)
{
    Report(pCount, m_diskFile.Read(pBuffer, size));
    return m_diskFile.IsOpen();
}

// A short write is a failure, not only a smaller count: a full disk must not pass for a written file.
bool VFile::Write(const void* pBuffer, std::size_t size, std::size_t* pCount)
{
    const std::size_t count = m_diskFile.Write(pBuffer, size);
    Report(pCount, count);
    return m_diskFile.IsOpen() && count == size;
}

bool VFile::ReadExact(void* pBuffer, std::size_t size)
{
    std::size_t count = 0;
    // Zero bytes succeed without a call to `Read`, so the end of the file does not matter then.
    return size == 0 || (Read(pBuffer, size, &count) && count == size);
}

bool VFile::ReadLine(char* pBuffer, std::size_t size, std::size_t* pLength)
{
    if (size == 0)
        return false;
    std::size_t length = 0;
    // Stops behind a LF, at the end of the file or with one character kept free for the NUL. The
    // rest of a longer line is left for the next call.
    while (length + 1 < size && (length == 0 || pBuffer[length - 1] != '\n')) {
        const std::optional<char> character = m_diskFile.ReadByte();
        if (!character)
            break;
        pBuffer[length++] = *character;
    }
    // Decided before the line end is cut off, so an empty line is true with length 0 and only the
    // end of the file is false. "ab\r\n" takes 4 bytes, keeps 2 and reports 3.
    const bool bFound = length > 0;
    for (int i = 0; i < kMaxLineEndLength && length > 0 && IsLineEnd(pBuffer[length - 1]); ++i)
        --length;
    Terminate(pBuffer, length, pLength);
    return bFound;
}

bool VFile::WriteLine(std::string_view text)
{
    const std::string_view lineEnd = IsText() ? "\r\n" : "\n";
    return (text.empty() || Write(text.data(), text.size())) && Write(lineEnd.data(), lineEnd.size());
}

bool VFile::ReadString(VString& text)
{
    std::int32_t length = 0;
    // The length comes from the file, so it is checked before anything is allocated: first for its
    // sign, because the cast would make a negative number huge, then against the bytes that are
    // left.
    if (!ReadExact(&length, sizeof length) || length < 0 || static_cast<std::size_t>(length) > GetBytesLeft())
        return false;
    std::string characters(static_cast<std::size_t>(length), '\0');
    if (!ReadExact(characters.data(), characters.size()))
        return false;
    // Assigned last, so `text` keeps its old value when the read fails. The position has moved on
    // by then.
    text = characters;
    return true;
}

bool VFile::ReadString(char* pBuffer, std::size_t size, std::size_t* pLength)
{
    if (size == 0)
        return false;
    std::size_t length = 0;
    for (; length < size && ReadExact(pBuffer + length, 1); ++length) {
        if (pBuffer[length] == '\0') {
            Report(pLength, length + 1);
            return true;
        }
    }
    // When the buffer is full, its last character gives way to the NUL: with size 4, "abcdef"
    // becomes "abc", although 4 bytes were consumed.
    Terminate(pBuffer, std::min(length, size - 1), pLength);
    return false;
}

bool VFile::WriteString(const VString& text)
{
    const std::int32_t length = text.GetLength();
    return Write(&length, sizeof length) && Write(text.c_str(), text.View().size());
}

std::size_t VFile::GetPos() const
{
    return m_diskFile.Position();
}

bool VFile::Seek(std::int64_t offset, VFSeek origin)
{
    switch (origin) {
    case VFSeek::Start: return m_diskFile.Seek(offset, os::SeekOrigin::Begin);
    case VFSeek::Current: return m_diskFile.Seek(offset, os::SeekOrigin::Current);
    case VFSeek::End: return m_diskFile.Seek(offset, os::SeekOrigin::End);
    }
    return false;
}

std::size_t VFile::GetFileLength() const
{
    return m_diskFile.Length();
}

std::size_t VFile::GetBytesLeft() const
{
    const std::size_t length = GetFileLength();
    // A position behind the end gives 0 instead of wrapping round below zero.
    return length - std::min(length, GetPos());
}

void VFile::SetName(std::string_view path)
{
    m_strFullName = path;
    m_strRelativeName = m_strFullName.IsEmpty() ? VString() : VFGetRelativePath(m_strFullName);
}

bool VFile::OpenOnDisk(std::string_view path, std::uint32_t flags)
{
    const std::optional<os::FileMode> mode = ModeOf(flags);
    if (!mode || !m_diskFile.Open(path, *mode))
        return false;
    // Flags and time are taken over only once the disk file is open.
    m_uFlags = flags;
    m_uFileTime = static_cast<std::uint32_t>(m_diskFile.ModifiedTime());
    m_bOpen = true;
    return true;
}

void VFile::ReadTag()
{
    std::array<char, kTagSize> bytes = {};
    // A file shorter than four bytes gives an empty tag and is treated like one without a tag:
    // text, read again from byte 0.
    const std::string_view tag(bytes.data(), ReadExact(bytes.data(), bytes.size()) ? bytes.size() : 0);
    // The form found in the file replaces whatever form the caller asked for.
    m_uFlags &= ~std::uint32_t{VFOPEN_TEXT | VFOPEN_BINARY};
    m_uFlags |= tag == kBinaryTag ? VFOPEN_BINARY : VFOPEN_TEXT;
    if (tag != kBinaryTag && tag != kTextTag)
        ResetPointer();
}

bool VFile::WriteTag()
{
    // A file created without `VFOPEN_TEXT` gets the binary tag.
    return (m_uFlags & VFOPEN_NOTAG) || Write((IsText() ? kTextTag : kBinaryTag).data(), kTagSize);
}

bool VFile::RefuseWrite(std::size_t* pCount)
{
    Report(pCount, 0);
    return false;
}

std::size_t VFile::ReadWithin(std::span<const std::uint8_t> data, std::size_t& position, void* pBuffer,
                              std::size_t size, std::size_t* pCount)
{
    // The subtraction relies on the position not lying behind the end.
    const std::size_t count = std::min(size, data.size() - position);
    std::copy_n(data.data() + position, count, static_cast<std::uint8_t*>(pBuffer));
    position += count;
    Report(pCount, count);
    return count;
}

bool VFile::SeekWithin(std::size_t length, std::int64_t offset, VFSeek origin, std::size_t& position)
{
    if (origin != VFSeek::Start && origin != VFSeek::Current && origin != VFSeek::End)
        return false;
    const auto end = static_cast<std::int64_t>(length);
    const std::int64_t from = origin == VFSeek::Start ? 0 : origin == VFSeek::End ? end : std::int64_t(position);
    // The offset is clamped rather than the sum, so an extreme offset cannot overflow. In 10 bytes
    // at position 4, an offset of -7 from the current position is cut to -4 and leads to 0.
    position = static_cast<std::size_t>(from + std::clamp(offset, -from, end - from));
    return true;
}

bool VFile::ReadLineWithin(std::span<const std::uint8_t> data, std::size_t& position, char* pBuffer, std::size_t size,
                           std::size_t* pLength)
{
    if (size == 0)
        return false;
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // One character of the buffer is kept for the NUL. `substr` throws if the position lies behind
    // the end.
    const std::string_view window = text.substr(position, size - 1);
    const auto length = static_cast<std::size_t>(std::ranges::find_if(window, IsLineEnd) - window.begin());
    std::copy_n(window.begin(), length, pBuffer);
    Terminate(pBuffer, length, pLength);

    position += length;
    // Takes at most one CR and then one LF, so CR LF, a lone CR and a lone LF each end one line,
    // and "\n\n" still yields an empty line.
    for (const char lineEnd : {'\r', '\n'}) {
        if (position < text.size() && text[position] == lineEnd)
            ++position;
    }
    return !window.empty();
}
