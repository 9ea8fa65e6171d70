#include "filedialog/GpuWindow.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPlatformSurfaceEvent>
#include <QScreen>

namespace {

constexpr QPair<int, int> kOpenGlVersion{3, 3};

/// The same for every window, so that one context serves them all. The device has its own depth buffer.
QSurfaceFormat SurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(kOpenGlVersion.first, kOpenGlVersion.second);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setSwapInterval(0);
    return format;
}

} // namespace

/// Stays current on the window that it last showed a frame in: a renderer without a graphics card sets up a window's
/// buffers again each time that a context is made current on it, which took as long as drawing a small frame. The
/// window lets it go before its surface goes, and the device draws into buffers of its own in any case.
class GpuWindowContext final : public gpu::Context {
public:
    ~GpuWindowContext() override { ForgetWindow(); }

    bool Create()
    {
        m_context.setFormat(SurfaceFormat());
        m_nowhere.setFormat(SurfaceFormat());
        m_nowhere.create();
        return m_context.create() && m_context.format().version() >= kOpenGlVersion;
    }

    bool MakeCurrent() override
    {
        if (m_pWindow && QOpenGLContext::currentContext() == &m_context)
            return true;
        ForgetWindow();
        return m_context.makeCurrent(&m_nowhere);
    }

    bool Show(GpuWindow& window, const std::function<void()>& paint)
    {
        if (!m_context.makeCurrent(&window)) {
            ForgetWindow();
            return false;
        }
        StayOn(window);
        paint();
        m_context.swapBuffers(&window);
        return true;
    }

    /// Before the window's surface goes.
    void Leave()
    {
        const bool wasCurrent = m_pWindow && QOpenGLContext::currentContext() == &m_context;
        ForgetWindow();
        if (wasCurrent)
            m_context.makeCurrent(&m_nowhere);
    }

private:
    // The window and the context name each other, or neither does: where another device's context has shown a frame
    // in the window since, this one's end alone would leave that one on the window when the window goes.
    void StayOn(GpuWindow& window)
    {
        if (m_pWindow == &window)
            return;
        ForgetWindow();
        if (window.m_pCurrentContext)
            window.m_pCurrentContext->ForgetWindow();
        m_pWindow = &window;
        window.m_pCurrentContext = this;
    }

    void ForgetWindow()
    {
        if (m_pWindow)
            m_pWindow->m_pCurrentContext = nullptr;
        m_pWindow = nullptr;
    }

    QOffscreenSurface m_nowhere;
    QOpenGLContext m_context;
    GpuWindow* m_pWindow = nullptr;
};

GpuWindow::GpuWindow()
{
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(SurfaceFormat());

    const QSize desktop = screen()->size() * screen()->devicePixelRatio();
    GetAdapter().desktop = {desktop.width(), desktop.height(), qRound(screen()->refreshRate())};
}

GpuWindow::~GpuWindow()
{
    if (m_pCurrentContext)
        m_pCurrentContext->Leave();
}

std::unique_ptr<gpu::Context> GpuWindow::CreateContext()
{
    auto context = std::make_unique<GpuWindowContext>();
    return context->Create() ? std::move(context) : nullptr;
}

gpu::Size GpuWindow::GetClientSize() const
{
    const QSize pixels = size() * devicePixelRatio();
    return {pixels.width(), pixels.height()};
}

bool GpuWindow::Show(gpu::Context& context, const std::function<void()>& paint)
{
    // A device that began off screen has a context that no window can take.
    auto* windowContext = dynamic_cast<GpuWindowContext*>(&context);
    return windowContext && isExposed() && windowContext->Show(*this, paint);
}

bool GpuWindow::event(QEvent* pEvent)
{
    const bool surfaceGoes = pEvent->type() == QEvent::PlatformSurface
                             && static_cast<QPlatformSurfaceEvent*>(pEvent)->surfaceEventType()
                                    == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed;
    if (surfaceGoes && m_pCurrentContext)
        m_pCurrentContext->Leave();
    return QWindow::event(pEvent);
}
