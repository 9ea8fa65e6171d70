#pragma once

#include "platform/gpu/Adapter.h"

#include <functional>
#include <memory>

namespace gpu {

/// An OpenGL 3.3 core context. Its device owns it, so it outlives the window that made it.
class Context {
public:
    virtual ~Context() = default;

    /// Makes it current on the calling thread. It may stay on the window that it last showed a frame in, whose default
    /// framebuffer only Window::Show draws into.
    virtual bool MakeCurrent() = 0;
};

/// Where a device shows its frames. A device moves freely between windows of one kind.
class Window {
public:
    virtual ~Window() = default;

    /// Null when the machine offers none.
    virtual std::unique_ptr<Context> CreateContext() = 0;

    /// In pixels of the screen.
    virtual Size GetClientSize() const = 0;

    /// Calls `paint` while this window is the default framebuffer of `context`, and puts the result on the screen.
    /// False, without the call, while the window cannot be seen.
    virtual bool Show(Context& context, const std::function<void()>& paint) = 0;

    Adapter& GetAdapter() { return m_adapter; }
    const Adapter& GetAdapter() const { return m_adapter; }

private:
    Adapter m_adapter;
};

} // namespace gpu
