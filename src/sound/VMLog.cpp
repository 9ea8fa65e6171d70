#include "sound/VMLog.h"

#include "foundation/log/VLogFile.h"

#include <mutex>

namespace {

struct MediaLog {
    std::mutex mutex;
    VLogFile file; ///< skips entries while it is closed
};

/// Never destroyed: a global object may own the media engine, and release it after other statics have gone.
MediaLog& Log()
{
    union Immortal {
        Immortal() : log() {}
        ~Immortal() {}
        MediaLog log;
    };
    static Immortal instance;
    return instance.log;
}

void Write(const char* format, std::va_list arguments)
{
    const std::scoped_lock lock(Log().mutex);
    Log().file.LogV(format, arguments);
}

} // namespace

bool VMOpenLog()
{
    VMCloseLog();
    const std::scoped_lock lock(Log().mutex);
    return Log().file.Open("VM.log", "Velmarin Media Error Log");
}

void VMCloseLog()
{
    const std::scoped_lock lock(Log().mutex);
    Log().file.Close();
}

void VMLog(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    Write(format, arguments);
    va_end(arguments);
}

bool VMFail(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    Write(format, arguments);
    va_end(arguments);
    return false;
}
