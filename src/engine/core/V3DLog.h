#pragma once

#include "foundation/log/VLogFile.h"

/// "V3D.log", which the engine and everything that stands on it write. Open from the engine's Init to its Release.
extern VLogFile g_V3DErrLog;

/// Logs the line and gives false: `return V3DFail("V3DSky::Init() Fail!");`
[[gnu::format(printf, 1, 2)]] bool V3DFail(const char* format, ...);
