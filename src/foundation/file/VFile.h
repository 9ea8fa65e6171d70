#pragma once

#include "foundation/text/VString.h"
#include "platform/os/File.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

/// How a file is opened, and the form in which it was found.
enum VFOpenFlag : std::uint32_t {
    VFOPEN_READ = 0x01,   ///< an existing file
    VFOPEN_CREATE = 0x02, ///< a new or emptied file, which begins with its tag
    VFOPEN_APPEND = 0x04,
    VFOPEN_TEXT = 0x08,   ///< the tag "MOXT"; on reading, also a file without a tag
    VFOPEN_BINARY = 0x10, ///< the tag "MOXB"
    VFOPEN_NOTAG = 0x20,  ///< with VFOPEN_CREATE: write no tag
};

enum class VFSeek { Start, Current, End };

/// The interface through which everything is read and written, and its implementation for a file on disk.
///
/// A file may begin with a four-byte tag that gives its form. Opening steps over the tag, but positions and the
/// length count it. Loaders do not call `Read` themselves: they go through a `Record`.
/// A file object belongs to one thread.
class VFile {
public:
    static constexpr std::size_t kTagSize = 4;
    /// The buffer in which the lines of the text formats are read.
    static constexpr std::size_t kLineBufferSize = 2048;

    VFile() = default;
    VFile(const VFile&) = delete;
    VFile& operator=(const VFile&) = delete;
    virtual ~VFile() = default;

    /// Opens a file in a folder under the base directory.
    bool Open(std::string_view folder, std::string_view file, std::uint32_t flags);
    /// Opens the path as it is given. An open file is closed first.
    virtual bool Open(std::string_view path, std::uint32_t flags);
    /// False when something that was written did not reach the disk.
    virtual bool Close();

    /// On disk a short read is true as well, so look at the count or use `ReadExact`.
    virtual bool Read(void* pBuffer, std::size_t size, std::size_t* pCount);
    virtual bool Write(const void* pBuffer, std::size_t size, std::size_t* pCount = nullptr);
    /// True only when all the bytes were there.
    bool ReadExact(void* pBuffer, std::size_t size);

    /// Reads a line, or its first `size - 1` characters, without the line end. `*pLength` counts the NUL.
    virtual bool ReadLine(char* pBuffer, std::size_t size, std::size_t* pLength = nullptr);
    /// Ends the line with CR LF in a text file, otherwise with LF.
    virtual bool WriteLine(std::string_view text);
    /// Reads a 32-bit length and that many characters.
    virtual bool ReadString(VString& text);
    /// Reads up to and including a NUL, which `*pLength` counts. False when the buffer or the file ends first.
    virtual bool ReadString(char* pBuffer, std::size_t size, std::size_t* pLength = nullptr);
    /// Writes a 32-bit length and the characters.
    virtual bool WriteString(const VString& text);

    virtual std::size_t GetPos() const;
    virtual bool Seek(std::int64_t offset, VFSeek origin);
    /// Goes to byte 0, which lies before the tag.
    bool ResetPointer() { return Seek(0, VFSeek::Start); }
    virtual std::size_t GetFileLength() const;
    std::size_t GetBytesLeft() const;

    bool IsOpen() const { return m_bOpen; }
    bool IsText() const { return (m_uFlags & VFOPEN_TEXT) != 0; }
    bool IsBinary() const { return !IsText(); }
    std::uint32_t GetFlags() const { return m_uFlags; }
    /// The modification time in seconds since 1970; 0 for a file from a package.
    std::uint32_t GetFileTime() const { return m_uFileTime; }
    /// The path as it was given to `Open`.
    const VString& GetFullName() const { return m_strFullName; }
    /// The same path, relative to the base directory.
    const VString& GetRelativeName() const { return m_strRelativeName; }

protected:
    void SetName(std::string_view path);
    /// Opens the disk file without looking at its content.
    bool OpenOnDisk(std::string_view path, std::uint32_t flags);
    /// Takes the form from the first four bytes, and stays behind them when they are a tag.
    void ReadTag();
    bool WriteTag();
    /// `Write` for a file that is only read.
    static bool RefuseWrite(std::size_t* pCount);

    // For the files that live in memory. The position never leaves the data, and a lone CR ends a line too.
    static std::size_t ReadWithin(std::span<const std::uint8_t> data, std::size_t& position, void* pBuffer,
                                  std::size_t size, std::size_t* pCount);
    static bool SeekWithin(std::size_t length, std::int64_t offset, VFSeek origin, std::size_t& position);
    static bool ReadLineWithin(std::span<const std::uint8_t> data, std::size_t& position, char* pBuffer,
                               std::size_t size, std::size_t* pLength);

    os::File m_diskFile; ///< stays closed in the files that live in memory
    std::uint32_t m_uFlags = 0;
    std::uint32_t m_uFileTime = 0;
    bool m_bOpen = false;

private:
    VString m_strFullName;
    VString m_strRelativeName;
};
