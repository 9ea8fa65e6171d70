/*
 * Creates OpenGL 3.3 core contexts through EGL that are made current without any surface. They
 * share one display, opened at the first request.
 */
#include "platform/gpu/HeadlessWindow.h"

#include <epoxy/egl.h>

namespace gpu {
namespace {

constexpr EGLint kContextAttributes[] = {
    EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
    EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};

EGLDisplay OpenDisplay()
{
    // Mesa's surfaceless platform needs no display server. It is a client extension, hence the
    // query without a display.
    const EGLDisplay display = epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")
                                   ? eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr)
                                   : eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return eglInitialize(display, nullptr, nullptr) ? display : EGL_NO_DISPLAY;
}

/// There is one for the process, and it stays open: closing it would take every context along.
EGLDisplay Display()
{
    // Runs once, even with several threads, and a failure is kept as well: later calls do not try
    // again.
    static const EGLDisplay display = epoxy_has_egl() ? OpenDisplay() : EGL_NO_DISPLAY;
    return display;
}

class HeadlessContext final : public Context {
public:
    explicit HeadlessContext(EGLContext context) : m_context(context) {}

    ~HeadlessContext() override
    {
        // EGL puts off destroying a context while it is current, so it is released first.
        if (eglGetCurrentContext() == m_context)
            eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(Display(), m_context);
    }

    bool MakeCurrent() override
    {
        return eglGetCurrentContext() == m_context
               || eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
    }

private:
    EGLContext m_context;
};

} // namespace

std::unique_ptr<Context> HeadlessWindow::CreateContext()
{
    // The bound API belongs to the calling thread and starts as OpenGL ES, so it must be set
    // before each creation.
    if (Display() == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_API))
        return nullptr;
    const EGLContext context = eglCreateContext(Display(), EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kContextAttributes);
    return context == EGL_NO_CONTEXT ? nullptr : std::make_unique<HeadlessContext>(context);
}

} // namespace gpu
