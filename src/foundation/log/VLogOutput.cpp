/*
 * Formats short messages, marks them by level and passes each to one process-wide handler, or to
 * the debug output while none is set. The handler pointer is read, called and swapped under
 * g_csLog.
 */
#include "foundation/log/VLogOutput.h"

#include "foundation/log/LogLock.h"
#include "platform/os/Environment.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"

#include <utility>

namespace {

constexpr std::size_t kLongestMessage = 1018;

// By VErrorCode.
constexpr const char* kErrorTexts[] = {
    "Unknown error.",        "Invalid parameter.",       "Not enough memory.",
    "File operation error.", "Failed to call function.", "Wrong version.",
};

VLogOutputFunc g_pHandler = nullptr;

} // namespace

void VLogOutput(int level, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const std::string message = os::FormatV(format, arguments);
    va_end(arguments);

    std::string line = level == kLogMessage ? "<-> " : "<!> ";
    // The cut spares the prefix and the line feed, so a line holds at most 4 + 1018 + 1 = 1023
    // bytes.
    line += os::Truncate(message, kLongestMessage);
    line += '\n';
    VLogOutputString(line.c_str());
}

void VLogOutputString(const char* line)
{
    const VScopedLock lock(g_csLog);
    if (g_pHandler)
        g_pHandler(line);
    else
        os::DebugOutput(line);
}

VLogOutputFunc VSetLogOutputFunc(VLogOutputFunc handler)
{
    const VScopedLock lock(g_csLog);
    return std::exchange(g_pHandler, handler);
}

void LogErrorCode(VErrorCode code, const char* function, int line)
{
    // A negative code becomes a huge index here, so one comparison catches both ends.
    const auto index = static_cast<std::size_t>(code);
    VLogOutput(kLogError, "%s: %s (line: %d)", function, kErrorTexts[index < std::size(kErrorTexts) ? index : 0], line);
}
