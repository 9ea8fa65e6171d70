#pragma once

#include "foundation/thread/VScopedLock.h"

#include <atomic>
#include <thread>

/// The physics layer's lock: a critical section that also records who holds it. Nothing waits on that record.
class VPhysXMutex {
public:
    void lock()
    {
        m_Section.lock();
        NoteEntry();
    }

    bool try_lock()
    {
        if (!m_Section.try_lock())
            return false;
        NoteEntry();
        return true;
    }

    void unlock()
    {
        if (--m_nDepth == 0)
            m_Owner = std::thread::id();
        m_Section.unlock();
    }

    bool IsHeldByThisThread() const { return m_Owner.load() == std::this_thread::get_id(); }

private:
    void NoteEntry()
    {
        ++m_nDepth;
        m_Owner = std::this_thread::get_id();
    }

    VCriticalSection m_Section;
    int m_nDepth = 0;
    std::atomic<std::thread::id> m_Owner;
};

using VPhysXScopedLock = std::lock_guard<VPhysXMutex>;
