#pragma once

#include "foundation/thread/VScopedLock.h"

#include <atomic>
#include <new>

/// One process-wide object of the library, made on first use and deleted by its release. Making it is guarded, so
/// two threads never make two; using and releasing it are left to the user-interface thread.
template <class Object>
class FWSingleton {
public:
    /// Null only when there was no memory for it.
    static Object* Get()
    {
        if (Object* const pObject = s_pObject.load(std::memory_order_acquire))
            return pObject;
        VScopedLock lock(s_csCreate);
        if (!s_pObject.load(std::memory_order_relaxed))
            s_pObject.store(new (std::nothrow) Object(), std::memory_order_release);
        return s_pObject.load(std::memory_order_relaxed);
    }

    /// The next Get makes a new, empty object.
    static void Release() { delete s_pObject.exchange(nullptr); }

    static bool Exists() { return s_pObject.load(std::memory_order_acquire) != nullptr; }

private:
    static inline std::atomic<Object*> s_pObject = nullptr;
    static inline VCriticalSection s_csCreate;
};
