/*
 * Keeps a buffer's bytes in memory and sends changed ranges to a GL buffer object when a draw
 * needs them. Lock hands out a span into those bytes, Unlock turns the open locks into pending
 * changes and marks the buffer stale, and Upload sends the part of those changes that the draw
 * reads. The lists of locks and changes are guarded by the mutex, since a lock may be open on one
 * thread while another draws.
 */
#include "platform/gpu/gl/GlBuffer.h"

#include "platform/gpu/ScopedFault.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

namespace gpu {

GlBuffer::GlBuffer(std::shared_ptr<ResourceHub> hub, std::size_t size, BufferUsage usage,
                   std::optional<IndexFormat> indexFormat)
    : m_pHub(std::move(hub)), m_usage(usage), m_indexFormat(indexFormat), m_aBytes(size), m_aChanges{{0, size}}
{
    ++m_pHub->liveBuffers;
}

GlBuffer::~GlBuffer()
{
    if (m_name != 0)
        m_pHub->AbandonBuffer(m_name);
    --m_pHub->liveBuffers;
}

std::span<std::byte> GlBuffer::Lock(std::size_t offset, std::size_t size)
{
    if (ScopedFault::Strikes(Operation::Lock))
        return {};
    if (offset >= GetSize() || size > GetSize() - offset) {
        Fail(Error::InvalidCall);
        return {};
    }

    // A size of 0 means up to the end: in a buffer of 100 bytes, Lock(40, 0) gives bytes 40 to 99.
    const Range range{offset, size == 0 ? GetSize() : offset + size};
    const std::lock_guard lock(m_mutex);
    m_aLocks.push_back(range);
    m_locker = std::this_thread::get_id();
    return std::span(m_aBytes).subspan(range.begin, range.end - range.begin);
}

bool GlBuffer::Unlock()
{
    const std::lock_guard lock(m_mutex);
    if (m_aLocks.empty())
        return Fail(Error::InvalidCall);

    // Nothing tells which of several open locks this one closes.
    for (const Range& range : m_aLocks)
        NoteChange(range);
    // Joining the newest lock to the oldest keeps its bytes noted until the last unlock. With 0-16
    // and 32-48 open, the first Unlock leaves 0-48, which the second notes again.
    if (m_aLocks.size() > 1) {
        const Range closed = m_aLocks.back();
        Range& kept = m_aLocks.front();
        kept = {std::min(kept.begin, closed.begin), std::max(kept.end, closed.end)};
    }
    m_aLocks.pop_back();
    m_bStale = true;
    return true;
}

void GlBuffer::NoteChange(Range range)
{
    // One pass is enough, because the entries lie apart. Adding 4-8 to 0-4 and 8-12 grows the
    // range to 0-8, then to 0-12.
    std::erase_if(m_aChanges, [&](const Range& other) {
        const bool touches = other.begin <= range.end && range.begin <= other.end;
        if (touches)
            range = {std::min(range.begin, other.begin), std::max(range.end, other.end)};
        return touches;
    });
    m_aChanges.push_back(range);
}

void GlBuffer::Upload(Range read)
{
    if (m_name == 0)
        CreateStorage();
    BindForTransfer();

    const std::lock_guard lock(m_mutex);
    // When nothing is sent the buffer stays stale, so the next Prepare tries again.
    if (!IsLockedElsewhere())
        SendChanges(read);
}

void GlBuffer::BindForTransfer() const
{
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
}

void GlBuffer::CreateStorage()
{
    glGenBuffers(1, &m_name);
    BindForTransfer();
    const GLenum hint = m_usage == BufferUsage::Static ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(GetSize()), nullptr, hint);
}

bool GlBuffer::IsLockedElsewhere() const
{
    return !m_aLocks.empty() && m_locker != std::this_thread::get_id();
}

// What is sent leaves the list; what lies outside the read stays in it, in its place or at the end.
void GlBuffer::SendChanges(Range read)
{
    for (std::size_t index = 0; index < m_aChanges.size();) {
        const Range change = m_aChanges[index];
        const Range sent{std::max(change.begin, read.begin), std::min(change.end, read.end)};
        // For a change 0-100 and a read 20-40, 20-40 is sent, 0-20 keeps the slot and 40-100 goes
        // to the end, where this test later skips it.
        if (sent.begin >= sent.end) {
            ++index;
            continue;
        }
        glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(sent.begin),
                        static_cast<GLsizeiptr>(sent.end - sent.begin), &m_aBytes[sent.begin]);
        m_pHub->uploadedBytes += sent.end - sent.begin;

        const Range before{change.begin, sent.begin};
        const Range after{sent.end, change.end};
        if (before.begin < before.end) {
            m_aChanges[index++] = before;
            if (after.begin < after.end)
                m_aChanges.push_back(after);
        } else if (after.begin < after.end) {
            m_aChanges[index++] = after;
        } else {
            m_aChanges[index] = m_aChanges.back();
            m_aChanges.pop_back();
        }
    }
    m_bStale = !m_aChanges.empty();
}

GlBuffer::Range GlBuffer::IndexedVertices(std::size_t first, std::size_t count)
{
    const auto lowestToHighest = [&]<class Index>(Index) {
        const auto* pIndices = reinterpret_cast<const Index*>(m_aBytes.data()) + first;
        const auto [lowest, highest] = std::minmax_element(pIndices, pIndices + count);
        // Indices 5, 2 and 9 give 2 up to 10. Widening before adding 1 keeps the highest 32-bit
        // index from wrapping to 0 where size_t has 64 bits.
        return Range{*lowest, std::size_t{*highest} + 1};
    };

    const std::lock_guard lock(m_mutex);
    if (count == 0 || IsLockedElsewhere())
        return {0, SIZE_MAX};
    return m_indexFormat == IndexFormat::Bits32 ? lowestToHighest(std::uint32_t{}) : lowestToHighest(std::uint16_t{});
}

} // namespace gpu
