#include "platform/gpu/gl/GlBuffer.h"

#include "platform/gpu/ScopedFault.h"

#include <algorithm>
#include <epoxy/gl.h>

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
    std::erase_if(m_aChanges, [&](const Range& other) {
        const bool touches = other.begin <= range.end && range.begin <= other.end;
        if (touches)
            range = {std::min(range.begin, other.begin), std::max(range.end, other.end)};
        return touches;
    });
    m_aChanges.push_back(range);
}

void GlBuffer::Upload()
{
    const bool isNew = m_name == 0;
    if (isNew)
        glGenBuffers(1, &m_name);
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    const GLenum hint = m_usage == BufferUsage::Static ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    if (isNew)
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(GetSize()), nullptr, hint);

    const std::lock_guard lock(m_mutex);
    const bool beingWritten = !m_aLocks.empty() && m_locker != std::this_thread::get_id();
    if (beingWritten)
        return;

    for (const Range& range : m_aChanges) {
        glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(range.begin),
                        static_cast<GLsizeiptr>(range.end - range.begin), &m_aBytes[range.begin]);
        m_pHub->uploadedBytes += range.end - range.begin;
    }
    m_aChanges.clear();
    m_bStale = false;
}

} // namespace gpu
