/*
 * Defines the shared log and a failure helper usable in return statements.
 */
#include "engine/core/V3DLog.h"

VLogFile g_V3DErrLog;

bool V3DFail(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    g_V3DErrLog.LogV(format, arguments);
    va_end(arguments);
    return false;
}
