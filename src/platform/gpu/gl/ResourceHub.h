#pragma once

#include "platform/gpu/Window.h"

#include <atomic>
#include <mutex>

namespace gpu {

/// What a device shares with its textures and buffers, which may die on any thread and after the device.
class ResourceHub {
public:
    explicit ResourceHub(std::unique_ptr<Context> context);

    /// Makes the context current unless this thread has already. False once it is closed. Drawing thread only, as are
    /// the next four.
    bool Activate();

    /// The same, after somebody else may have changed the current context.
    bool Reactivate();

    Context& GetContext() { return *m_pContext; }

    /// Destroys the context, and with it every OpenGL object.
    void Close();

    /// Deletes the objects that were abandoned. Returns whether there were any: their names are free again.
    bool DeleteAbandoned();

    // Takes over an OpenGL object whose owner has died.
    void AbandonTexture(unsigned name);
    void AbandonBuffer(unsigned name);

    std::atomic<int> liveTextures = 0;
    std::atomic<int> liveBuffers = 0;
    std::uint64_t uploadedBytes = 0;

private:
    std::unique_ptr<Context> m_pContext;
    std::mutex m_mutex;
    std::vector<unsigned> m_aAbandonedTextures;
    std::vector<unsigned> m_aAbandonedBuffers;
};

} // namespace gpu
