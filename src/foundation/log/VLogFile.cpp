#include "foundation/log/VLogFile.h"

#include "foundation/log/LogLock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"

#include <bit>

namespace {

constexpr char kLogFolder[] = "Logs";
constexpr std::size_t kLongestFormattedEntry = 2047;
constexpr char kClosingEntry[] = "Log file closed successfully!";
constexpr std::uint64_t kBytesPerMegabyte = 1 << 20;

/// A count up to this is written each time the entry comes; beyond it, only when it doubles.
constexpr std::uint64_t kCountWrittenEachTime = 64;

/// The bytes of an entry in the file.
std::string Stamped(const os::LocalTime& time, std::string_view text)
{
    return os::WithCrLf(os::Format("[%02d:%02d:%02d.%03d] %s\n", time.hour, time.minute, time.second, time.millisecond,
                                   std::string(text).c_str()));
}

} // namespace

bool VLogFile::Open(std::string_view fileName, std::string_view title, bool append)
{
    VCreateDirectory(kLogFolder);
    const std::string path = os::Format("%s\\%s", kLogFolder, std::string(fileName).c_str());

    const VScopedLock lock(g_csLog);
    WriteCount();
    m_uLastEntryCount = 0;
    m_uBytesWritten = 0;
    m_bFull = false;
    // A count is written over as it grows, which a file opened to append would not let happen.
    const bool isOpen = append ? (m_file.Open(path, os::FileMode::Update) || m_file.Open(path, os::FileMode::Create))
                                     && m_file.Seek(0, os::SeekOrigin::End)
                               : m_file.Open(path, os::FileMode::Create);
    if (isOpen) {
        const os::LocalTime now = os::GetLocalTime();
        Write(os::WithCrLf(os::Format("%s\nCreated(or opened) on %02d/%02d/%04d %02d:%02d:%02d\n\n",
                                      std::string(title).c_str(), now.day, now.month, now.year, now.hour, now.minute,
                                      now.second)));
    }
    return true;
}

bool VLogFile::Close()
{
    const VScopedLock lock(g_csLog);
    // The closing entry comes even past the bound: without it the log would tell of a run that broke off.
    if (m_file.IsOpen()) {
        WriteCount();
        Write(Stamped(os::GetLocalTime(), kClosingEntry));
    }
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
    if (!m_file.IsOpen() || m_bFull)
        return true;

    const os::LocalTime now = os::GetLocalTime();
    if (IsRepeat(text)) {
        ++m_uLastEntryCount;
        m_lastEntryTime = now;
        if (m_uLastEntryCount <= kCountWrittenEachTime || std::has_single_bit(m_uLastEntryCount))
            WriteCount();
        return true;
    }

    WriteCount();
    const std::string entry = Stamped(now, text);
    if (m_uBytesWritten + entry.size() > kMostBytes) {
        Write(Stamped(now, os::Format("The log has reached %llu MB, the most that it takes in a run: later entries "
                                      "are left out.",
                                      static_cast<unsigned long long>(kMostBytes / kBytesPerMegabyte))));
        m_bFull = true;
        return true;
    }
    Write(entry);
    m_strLastEntry = text;
    m_uLastEntryCount = 1;
    m_uCountWritten = 1;
    m_lastEntryTime = now;
    m_uCountLineSize = 0;
    return true;
}

/// The count stands under the entry, stamped when the entry last came, and is written over as it grows: the log grows
/// by one line however often the entry comes.
void VLogFile::WriteCount()
{
    if (m_uLastEntryCount <= m_uCountWritten || !m_file.IsOpen())
        return;
    if (m_uCountLineSize > 0) {
        m_file.Seek(static_cast<std::int64_t>(m_uCountLineAt));
        m_uBytesWritten -= m_uCountLineSize;
    } else {
        m_uCountLineAt = m_file.Position();
    }
    // The count only grows, so the new line covers the old one.
    const std::string line = Stamped(m_lastEntryTime, os::Format("The entry above came %llu times in all.",
                                                                 static_cast<unsigned long long>(m_uLastEntryCount)));
    Write(line);
    m_uCountLineSize = line.size();
    m_uCountWritten = m_uLastEntryCount;
}

/// Flushes at once, so that a run that breaks off keeps every entry.
void VLogFile::Write(std::string_view bytes)
{
    m_file.Write(bytes.data(), bytes.size());
    m_file.Flush();
    m_uBytesWritten += bytes.size();
}

void VCreateDirectory(std::string_view path)
{
    os::CreateFolder(path);
}
