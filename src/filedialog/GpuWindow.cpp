#include "filedialog/GpuWindow.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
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

class WindowContext final : public gpu::Context {
public:
    bool Create()
    {
        m_context.setFormat(SurfaceFormat());
        m_nowhere.setFormat(SurfaceFormat());
        m_nowhere.create();
        return m_context.create() && m_context.format().version() >= kOpenGlVersion;
    }

    bool MakeCurrent() override { return m_context.makeCurrent(&m_nowhere); }

    bool Show(QWindow& window, const std::function<void()>& paint)
    {
        if (!m_context.makeCurrent(&window))
            return false;
        paint();
        m_context.swapBuffers(&window);
        return true;
    }

private:
    QOffscreenSurface m_nowhere;
    QOpenGLContext m_context;
};

} // namespace

GpuWindow::GpuWindow()
{
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(SurfaceFormat());

    const QSize desktop = screen()->size() * screen()->devicePixelRatio();
    GetAdapter().desktop = {desktop.width(), desktop.height(), qRound(screen()->refreshRate())};
}

std::unique_ptr<gpu::Context> GpuWindow::CreateContext()
{
    auto context = std::make_unique<WindowContext>();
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
    auto* windowContext = dynamic_cast<WindowContext*>(&context);
    return windowContext && isExposed() && windowContext->Show(*this, paint);
}
