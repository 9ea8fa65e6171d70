/*
 * Hands printf-style arguments on to the log as a va_list; a null log drops them.
 */
#include "scene/world/SceneLog.h"

#include "foundation/log/VLogFile.h"

#include <cstdarg>

void SceneLog(VLogFile* pLog, const char* szFormat, ...)
{
    if (!pLog)
        return;
    std::va_list arguments;
    va_start(arguments, szFormat);
    pLog->LogV(szFormat, arguments);
    va_end(arguments);
}
