/*
 * Keeps a context current for the drawing thread and collects the OpenGL objects whose owners have
 * died. Other threads only hand in names, because deleting needs the current context;
 * DeleteAbandoned does it later, on the thread that has it.
 */
#include "platform/gpu/gl/ResourceHub.h"

#include "platform/gpu/Error.h"

#include <epoxy/gl.h>

namespace gpu {
namespace {

/// Asking the window system instead would cost as much as a small draw.
thread_local const ResourceHub* g_pActiveHub = nullptr;

} // namespace

ResourceHub::ResourceHub(std::unique_ptr<Context> context) : m_pContext(std::move(context))
{
    Reactivate();
}

bool ResourceHub::Activate()
{
    return g_pActiveHub == this || Reactivate();
}

bool ResourceHub::Reactivate()
{
    g_pActiveHub = m_pContext && m_pContext->MakeCurrent() ? this : nullptr;
    return g_pActiveHub || Fail(Error::DriverFault);
}

void ResourceHub::Close()
{
    m_pContext.reset();
    // Otherwise Activate would go on reporting a context that is gone.
    g_pActiveHub = nullptr;
}

bool ResourceHub::DeleteAbandoned()
{
    std::vector<unsigned> textures;
    std::vector<unsigned> buffers;
    {
        // Held only for the swap, so that a thread abandoning an object does not wait for the
        // driver.
        const std::lock_guard lock(m_mutex);
        textures.swap(m_aAbandonedTextures);
        buffers.swap(m_aAbandonedBuffers);
    }
    if (textures.empty() && buffers.empty())
        return false;

    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    return true;
}

void ResourceHub::AbandonTexture(unsigned name)
{
    const std::lock_guard lock(m_mutex);
    m_aAbandonedTextures.push_back(name);
}

void ResourceHub::AbandonBuffer(unsigned name)
{
    const std::lock_guard lock(m_mutex);
    m_aAbandonedBuffers.push_back(name);
}

} // namespace gpu
