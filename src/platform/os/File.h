#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

namespace os {

enum class FileMode {
    Read,   ///< an existing file
    Update, ///< an existing file, for reading and writing
    Create, ///< a new or emptied file, for writing and reading back
    Append, ///< made when missing; every write goes to the end
};

enum class SeekOrigin { Begin, Current, End };

/// A buffered file on disk, opened by a path of the program (see Path.h). Bytes are never translated. On a closed
/// file every operation fails.
class File {
public:
    /// Closes the previous file first. A folder does not open.
    bool Open(std::string_view path, FileMode mode);

    /// False when anything written since Open has not reached the system. Safe to repeat.
    bool Close();
    bool IsOpen() const { return m_pStream != nullptr; }

    // Both return the bytes transferred.
    std::size_t Read(void* buffer, std::size_t size);
    std::size_t Write(const void* data, std::size_t size);

    /// Nothing at the end of the file.
    std::optional<char> ReadByte();

    /// Reads without using the position, so from any number of threads at once. Sees only what was flushed.
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

    bool Seek(std::int64_t offset, SeekOrigin origin = SeekOrigin::Begin);
    std::uint64_t Position() const;
    std::uint64_t Length() const;

    /// Cuts or extends the file; the position stays.
    bool SetLength(std::uint64_t length);

    /// Seconds since 1970.
    std::int64_t ModifiedTime() const;

    /// Hands what is buffered to the system.
    bool Flush();

    /// Flushes, and waits until the device holds the data.
    bool Sync();

private:
    enum class Transfer { None, Reading, Writing };

    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    bool Begin(Transfer transfer);

    std::unique_ptr<std::FILE, Closer> m_pStream;
    Transfer m_lastTransfer = Transfer::None;
    bool m_bWriteFailed = false;
};

} // namespace os
