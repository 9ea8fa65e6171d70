#pragma once

#include "platform/os/File.h"

#include <cstdarg>
#include <string_view>

/// A module's log in the folder "Logs": a header, then one time-stamped line for each entry, flushed at once. Any
/// thread may write. Owners call Close; a log without the closing entry tells of a run that ended otherwise.
class VLogFile {
public:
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
    void WriteText(std::string_view text);

    os::File m_file;
};

/// Makes one folder, unless it exists.
void VCreateDirectory(std::string_view path);
