#pragma once

#include "LuaWrapper/debugger/CScriptDebugMessage.h"
#include "platform/os/NamedEvent.h"

/// The mailbox: one slot of shared memory, which the debugger and all linked states use in turn. One event says that
/// the slot is free, the other that it is full; whoever has taken either holds the slot.
class CScriptDebugChannel {
public:
    static constexpr std::size_t kBlockSize = 8 << 20;
    static constexpr std::size_t kMaxPayloadSize = kBlockSize - CScriptDebugMessage::kHeaderSize;

    /// Tells the user what failed.
    bool Open();
    void Close();

    /// Stamps the send time. False when the slot does not come free in time, or the payload is too large for it.
    bool Send(CScriptDebugMessage& message, std::uint32_t timeoutMs);

    /// Takes a message that has the direction and the ids of `message`; two ids of 0 stand for any. Somebody else's
    /// message is left for them until it expires. On failure `message` is unchanged.
    bool Receive(CScriptDebugMessage& message, std::uint32_t timeoutMs);

private:
    const char* OpenObjects();

    os::SharedMemory m_block;
    os::NamedEvent m_slotFree;
    os::NamedEvent m_slotFull;
};
