#pragma once

#include "platform/os/SharedMemory.h"

namespace os {

/// Tells other processes that this one is running. The lock ends with the process, however that ends.
class NamedLock {
public:
    /// False when somebody holds it already.
    bool Acquire(std::string_view name);
    void Release() { m_memory.Close(); }

    static bool IsHeld(std::string_view name) { return SharedMemory::IsInUse(name); }

private:
    SharedMemory m_memory;
};

} // namespace os
