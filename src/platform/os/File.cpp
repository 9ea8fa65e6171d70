/*
 * Wraps a C stream for buffered transfers, and uses the descriptor beneath it for positioned
 * reads, status, truncation and syncing. m_lastTransfer records the direction of the last
 * transfer: Begin repositions the stream when it changes, and Flush has work only after a write.
 * m_bWriteFailed gathers failures until Close reports and clears them.
 */
#include "platform/os/File.h"

#include "platform/os/Path.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace os {
namespace {

// By FileMode. "e" keeps the descriptor from the tools that the program starts.
constexpr const char* kStreamModes[] = {"rbe", "r+be", "w+be", "a+be"};

// By SeekOrigin.
constexpr int kWhences[] = {SEEK_SET, SEEK_CUR, SEEK_END};

/// All zero for a closed file.
struct stat StatusOf(std::FILE* stream)
{
    // Stays zero when fstat fails too, so size and time read as 0 and the mode is no folder's.
    struct stat status {};
    if (stream)
        fstat(fileno(stream), &status);
    return status;
}

} // namespace

bool File::Open(std::string_view path, FileMode mode)
{
    Close();
    const std::optional<std::string> diskPath = ResolvePath(path);
    if (!diskPath)
        return false;

    m_pStream.reset(std::fopen(diskPath->c_str(), kStreamModes[static_cast<int>(mode)]));
    // fopen can open a folder for reading, so the check has to follow it.
    if (S_ISDIR(StatusOf(m_pStream.get()).st_mode))
        m_pStream.reset();
    // An append stream may report position 0 until its first write.
    if (mode == FileMode::Append)
        Seek(0, SeekOrigin::End);
    return IsOpen();
}

bool File::Close()
{
    // Releasing the pointer keeps Closer from closing the stream again. fclose still writes out
    // the buffer, so its failure counts as lost data.
    const bool closed = !m_pStream || std::fclose(m_pStream.release()) == 0;
    m_lastTransfer = Transfer::None;
    // The exchange stands first so that the flag is cleared even when closing failed.
    return !std::exchange(m_bWriteFailed, false) && closed;
}

std::size_t File::Read(void* buffer, std::size_t size)
{
    return size > 0 && Begin(Transfer::Reading) ? std::fread(buffer, 1, size, m_pStream.get()) : 0;
}

std::size_t File::Write(const void* data, std::size_t size)
{
    if (size == 0 || !Begin(Transfer::Writing))
        return 0;
    const std::size_t written = std::fwrite(data, 1, size, m_pStream.get());
    m_bWriteFailed |= written != size;
    return written;
}

std::optional<char> File::ReadByte()
{
    // Takes no lock on the stream, so threads must not share a File here. A byte 0xFF arrives as
    // 255 and is not mistaken for EOF.
    const int byte = Begin(Transfer::Reading) ? getc_unlocked(m_pStream.get()) : EOF;
    return byte != EOF ? std::optional(static_cast<char>(byte)) : std::nullopt;
}

std::size_t File::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const
{
    std::size_t done = 0;
    // pread may deliver less than asked or be interrupted by a signal; only the end of the file or
    // another error ends the loop early.
    while (m_pStream && done < size) {
        const ssize_t count = pread(fileno(m_pStream.get()), static_cast<char*>(buffer) + done, size - done,
                                    static_cast<off_t>(offset + done));
        if (count > 0)
            done += static_cast<std::size_t>(count);
        else if (count == 0 || errno != EINTR)
            break;
    }
    return done;
}

bool File::Seek(std::int64_t offset, SeekOrigin origin)
{
    // Flush is false for a closed file, which keeps a null stream from fseeko.
    return Flush() && fseeko(m_pStream.get(), offset, kWhences[static_cast<int>(origin)]) == 0;
}

std::uint64_t File::Position() const
{
    const off_t position = m_pStream ? ftello(m_pStream.get()) : 0;
    return position > 0 ? static_cast<std::uint64_t>(position) : 0;
}

std::uint64_t File::Length() const
{
    // What is still buffered ends at the position.
    const auto onDisk = static_cast<std::uint64_t>(StatusOf(m_pStream.get()).st_size);
    // With 100 bytes on disk and 20 buffered after them, the position gives 120. After a write in
    // the middle, the size on disk is the larger.
    return m_lastTransfer == Transfer::Writing ? std::max(onDisk, Position()) : onDisk;
}

bool File::SetLength(std::uint64_t length)
{
    // Flushing a stream that was read drops what it has read ahead.
    return Flush() && std::fflush(m_pStream.get()) == 0
           && ftruncate(fileno(m_pStream.get()), static_cast<off_t>(length)) == 0;
}

std::int64_t File::ModifiedTime() const
{
    return StatusOf(m_pStream.get()).st_mtime;
}

bool File::Flush()
{
    if (m_lastTransfer != Transfer::Writing)
        return IsOpen();
    m_lastTransfer = Transfer::None;
    const bool flushed = std::fflush(m_pStream.get()) == 0;
    m_bWriteFailed |= !flushed;
    return flushed;
}

bool File::Sync()
{
    // A flush can succeed after an earlier write has failed, so the flag is asked as well. It
    // stays set for Close.
    return Flush() && fsync(fileno(m_pStream.get())) == 0 && !m_bWriteFailed;
}

/// A C stream has to be repositioned between reading and writing.
bool File::Begin(Transfer transfer)
{
    // After Open or a flushed write the state is None, and either direction may start at once.
    if (m_lastTransfer != transfer && m_lastTransfer != Transfer::None)
        Seek(0, SeekOrigin::Current);
    if (IsOpen())
        m_lastTransfer = transfer;
    return IsOpen();
}

} // namespace os
