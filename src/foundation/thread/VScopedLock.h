#pragma once

#include <mutex>

/// The thread that holds a critical section may enter it again.
using VCriticalSection = std::recursive_mutex;

/// Holds a critical section until the end of the scope: `VScopedLock lock(m_csTable);`.
using VScopedLock = std::lock_guard<VCriticalSection>;
