/*
 * Holding the lock means being the creator of an empty shared block.
 */
#include "platform/os/NamedLock.h"

namespace os {

bool NamedLock::Acquire(std::string_view name)
{
    if (m_memory.Open(name, 0) && m_memory.IsCreator())
        return true;
    // A joined block would keep the name in use.
    Release();
    return false;
}

} // namespace os
