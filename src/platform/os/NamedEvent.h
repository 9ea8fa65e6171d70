#pragma once

#include "platform/os/SharedMemory.h"

namespace os {

/// A signal between processes that resets itself: however often it was set, it lets one wait through.
class NamedEvent {
public:
    /// Creates the event or joins it; `signalled` counts only for a new one. It lasts as a SharedMemory does.
    bool Open(std::string_view name, bool signalled);
    void Close() { m_memory.Close(); }

    void Set();

    /// Takes the signal. False when it does not come in time, in real time, or the event is closed.
    bool Wait(std::uint32_t timeoutMs);

private:
    std::uint32_t* Word() const { return reinterpret_cast<std::uint32_t*>(m_memory.Bytes().data()); }

    SharedMemory m_memory;
};

} // namespace os
