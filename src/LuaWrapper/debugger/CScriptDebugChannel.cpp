/*
 * Passes one message at a time between processes through shared memory, with two events to hand
 * the slot over. Send waits for the free event, writes header and payload, and sets the full one;
 * Receive waits for the full event and then sets one of the two. Whoever has waited with success
 * must set an event on every path, or the slot stays taken for all.
 */
#include "LuaWrapper/debugger/CScriptDebugChannel.h"

#include "LuaWrapper/LuaTrace.h"
#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"
#include "platform/os/Clock.h"

#include <algorithm>

namespace {

constexpr std::size_t kHeaderSize = CScriptDebugMessage::kHeaderSize;

/// The machine's clock, because another process compares these times with its own.
std::uint32_t NowMs()
{
    return static_cast<std::uint32_t>(os::SystemNanoseconds() / os::kNanosecondsPerMillisecond);
}

bool IsMeantFor(const CScriptDebugMessage& message, const CScriptDebugMessage& expected)
{
    // Two zero ids lift only the test of the ids; the direction must match in any case.
    const bool takesAny = expected.processId == 0 && expected.debugId == 0;
    return message.direction == expected.direction
           && (takesAny || (message.processId == expected.processId && message.debugId == expected.debugId));
}

bool HasExpired(const CScriptDebugMessage& message)
{
    // The unsigned difference stays right when the 32-bit milliseconds wrap: sent at 4294967290
    // and read at 10, a message is 16 ms old.
    return NowMs() - message.sendTimeMs >= message.timeToLiveMs;
}

} // namespace

bool CScriptDebugChannel::Open()
{
    const char* const failure = OpenObjects();
    if (!failure)
        return true;
    Close();
    LuaMessageBox(failure);
    return false;
}

const char* CScriptDebugChannel::OpenObjects()
{
    if (!m_block.Open("Scriptscope_FileMap", kBlockSize))
        return "failed to create shared memory";
    if (!m_block.Map())
        return "failed to read data from shared memory";
    if (!m_slotFree.Open("Scriptscope_Event_Write", true))
        return "failed to create event for write";
    if (!m_slotFull.Open("Scriptscope_Event_Read", false))
        return "failed to create event for read";
    return nullptr;
}

void CScriptDebugChannel::Close()
{
    m_slotFull.Close();
    m_slotFree.Close();
    m_block.Close();
}

bool CScriptDebugChannel::Send(CScriptDebugMessage& message, std::uint32_t timeoutMs)
{
    // The size is tested first, because a successful wait takes the slot and this return would not
    // give it back.
    if (message.payload.size() > kMaxPayloadSize || !m_slotFree.Wait(timeoutMs))
        return false;

    message.sendTimeMs = NowMs();
    auto payloadLength = static_cast<std::uint32_t>(message.payload.size());
    VMemFile header;
    BinaryWriter writer(header);
    message.HeaderFields(writer, payloadLength);

    std::ranges::copy(header.GetBytes(), m_block.Bytes().begin());
    std::ranges::copy(message.payload, m_block.Bytes().begin() + kHeaderSize);
    m_slotFull.Set();
    return true;
}

bool CScriptDebugChannel::Receive(CScriptDebugMessage& message, std::uint32_t timeoutMs)
{
    if (!m_slotFull.Wait(timeoutMs))
        return false;

    CScriptDebugMessage found;
    std::uint32_t payloadLength = 0;
    VMemFile header(m_block.Bytes().first(kHeaderSize));
    BinaryReader reader(header);
    found.HeaderFields(reader, payloadLength);

    const bool fits = payloadLength <= kMaxPayloadSize;
    if (!fits || !IsMeantFor(found, message)) {
        // Setting the full event again leaves the message for another receiver. An expired one, or
        // one with an impossible length, is dropped by declaring the slot free.
        const bool keep = fits && !HasExpired(found);
        (keep ? m_slotFull : m_slotFree).Set();
        return false;
    }

    const auto payload = m_block.Bytes().subspan(kHeaderSize, payloadLength);
    found.payload.assign(payload.begin(), payload.end());
    // Only after the payload is copied, since a sender may overwrite the block from here on.
    m_slotFree.Set();
    message = std::move(found);
    return true;
}
