#pragma once

#include "platform/os/Clock.h"
#include "platform/os/File.h"

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

/// A module's log in the folder "Logs": a header, then one time-stamped line for each entry, flushed at once. Any
/// thread may write. Owners call Close; a log without the closing entry tells of a run that ended otherwise.
///
/// What a file holds can make an entry come without end, so a log is bounded: an entry that comes again right after
/// itself is written once, with a line under it that says how often it came, and once an opening has written
/// kMostBytes the log says so and takes no more entries but its closing one. The count in the file is exact while it
/// is small, at least half the truth while the entry keeps coming, and exact again once another entry follows or the
/// log closes.
class VLogFile {
public:
    static constexpr std::uint64_t kMostBytes = 8 << 20;

    virtual ~VLogFile() = default;

    /// Always true: the program runs without its logs, and entries are skipped while no file is open.
    bool Open(std::string_view fileName, std::string_view title, bool append = false);
    bool Close();

    /// The entry is cut to 2047 bytes.
    [[gnu::format(printf, 2, 3)]] bool Log(const char* format, ...);
    [[gnu::format(printf, 2, 0)]] bool LogV(const char* format, std::va_list arguments);

    /// Writes the text as it stands.
    bool LogString(std::string_view text);

private:
    bool IsRepeat(std::string_view text) const { return m_uLastEntryCount > 0 && text == m_strLastEntry; }
    /// Brings the count of the last entry in the file up to date.
    void WriteCount();
    void Write(std::string_view bytes);

    os::File m_file;
    std::string m_strLastEntry;
    std::uint64_t m_uLastEntryCount = 0; ///< 0 before the first entry
    os::LocalTime m_lastEntryTime;
    std::uint64_t m_uCountWritten = 1;
    std::uint64_t m_uCountLineAt = 0; ///< where the count of the last entry stands, once it has come twice
    std::size_t m_uCountLineSize = 0;
    std::uint64_t m_uBytesWritten = 0; ///< since Open
    bool m_bFull = false;
};

/// Makes one folder, unless it exists.
void VCreateDirectory(std::string_view path);
