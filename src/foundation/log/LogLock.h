#pragma once

#include "foundation/thread/VScopedLock.h"

/// One lock covers every entry, close and change of handler, so no handler is running when its log closes.
inline constinit VCriticalSection g_csLog;
