/*
 * Keeps one log file for the process and, from opening to closing, routes the lines of VLogOutput
 * into it.
 */
#include "foundation/log/ClientLog.h"

#include "foundation/log/LogLock.h"
#include "foundation/log/VLogOutput.h"

namespace {

constinit VLogFile g_clientLog;

} // namespace

VLogFile& GetClientLog()
{
    return g_clientLog;
}

bool OpenClientLog(std::string_view fileName)
{
    // Open and VSetLogOutputFunc take this lock again, so it has to be re-entrant.
    const VScopedLock lock(g_csLog);
    g_clientLog.Open(fileName, "Harrow client log file");
    VSetLogOutputFunc(ClientLogOutput);
    return true;
}

void ClientLogOutput(const char* line)
{
    g_clientLog.LogString(line);
}

void CloseClientLog()
{
    const VScopedLock lock(g_csLog);
    g_clientLog.Close();
    VSetLogOutputFunc(nullptr);
}
