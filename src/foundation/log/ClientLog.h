#pragma once

#include "foundation/log/VLogFile.h"

#include <string_view>

/// The editor's own log, for entries without a prefix: `GetClientLog().Log(...)`.
VLogFile& GetClientLog();

/// Rewrites the client log and makes it the handler of VLogOutput. Always true.
bool OpenClientLog(std::string_view fileName);

/// Writes the line, as it stands, as one entry of the client log.
void ClientLogOutput(const char* line);

/// Closes the client log; messages go to the debug output again.
void CloseClientLog();
