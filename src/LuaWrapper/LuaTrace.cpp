/*
 * Sends text to handlers that the host can replace at run time, with a default for each. A message
 * box without a handler falls back to the trace, which falls back to the debug output.
 */
#include "LuaWrapper/LuaTrace.h"

#include "platform/os/Environment.h"
#include "platform/os/Format.h"

#include <atomic>

namespace {

std::atomic<LuaTextFunc> g_pfnTrace;
std::atomic<LuaTextFunc> g_pfnMessageBox;

} // namespace

void LuaTrace(const char* text)
{
    // Loaded once, so that a handler removed on another thread between the test and the call
    // cannot leave a null pointer to call.
    if (const LuaTextFunc handler = g_pfnTrace)
        handler(text);
    else
        os::DebugOutput(text);
}

void LuaTraceFormat(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = os::FormatV(format, arguments);
    va_end(arguments);
    LuaTrace(text.c_str());
}

void LuaMessageBox(const char* text)
{
    if (const LuaTextFunc handler = g_pfnMessageBox)
        handler(text);
    else
        LuaTraceFormat("%s\n", text);
}

LuaTextFunc LuaSetTraceFunc(LuaTextFunc handler)
{
    return g_pfnTrace.exchange(handler);
}

LuaTextFunc LuaSetMessageBoxFunc(LuaTextFunc handler)
{
    return g_pfnMessageBox.exchange(handler);
}
