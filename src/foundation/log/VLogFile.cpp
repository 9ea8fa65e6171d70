#include "foundation/log/VLogFile.h"

#include "foundation/log/LogLock.h"
#include "platform/os/Clock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"

namespace {

constexpr char kLogFolder[] = "Logs";
constexpr std::size_t kLongestFormattedEntry = 2047;

} // namespace

bool VLogFile::Open(std::string_view fileName, std::string_view title, bool append)
{
    VCreateDirectory(kLogFolder);
    const std::string path = os::Format("%s\\%s", kLogFolder, std::string(fileName).c_str());

    const VScopedLock lock(g_csLog);
    if (m_file.Open(path, append ? os::FileMode::Append : os::FileMode::Create)) {
        const os::LocalTime now = os::GetLocalTime();
        WriteText(os::Format("%s\nCreated(or opened) on %02d/%02d/%04d %02d:%02d:%02d\n\n", std::string(title).c_str(),
                             now.day, now.month, now.year, now.hour, now.minute, now.second));
    }
    return true;
}

bool VLogFile::Close()
{
    const VScopedLock lock(g_csLog);
    LogString("Log file closed successfully!");
    m_file.Close();
    return true;
}

bool VLogFile::Log(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const bool result = LogV(format, arguments);
    va_end(arguments);
    return result;
}

bool VLogFile::LogV(const char* format, std::va_list arguments)
{
    return LogString(os::Truncate(os::FormatV(format, arguments), kLongestFormattedEntry));
}

bool VLogFile::LogString(std::string_view text)
{
    const VScopedLock lock(g_csLog);
    if (m_file.IsOpen()) {
        const os::LocalTime now = os::GetLocalTime();
        WriteText(os::Format("[%02d:%02d:%02d.%03d] %s\n", now.hour, now.minute, now.second, now.millisecond,
                             std::string(text).c_str()));
    }
    return true;
}

/// Ends the text's lines with CR LF, and flushes.
void VLogFile::WriteText(std::string_view text)
{
    std::string bytes;
    for (const char byte : text) {
        if (byte == '\n' && !bytes.ends_with('\r'))
            bytes += '\r';
        bytes += byte;
    }
    m_file.Write(bytes.data(), bytes.size());
    m_file.Flush();
}

void VCreateDirectory(std::string_view path)
{
    os::CreateFolder(path);
}
