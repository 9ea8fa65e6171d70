#pragma once

#include "platform/gpu/Window.h"

#include <QWindow>

class GpuWindowContext;

/// A native window that a graphics device presents into. `QWidget::createWindowContainer` places it among widgets.
/// It paints nothing by itself: its owner presents a frame when it is exposed.
class GpuWindow : public QWindow, public gpu::Window {
public:
    GpuWindow();
    ~GpuWindow() override;

    std::unique_ptr<gpu::Context> CreateContext() override;
    gpu::Size GetClientSize() const override;
    bool Show(gpu::Context& context, const std::function<void()>& paint) override;

protected:
    bool event(QEvent* pEvent) override;

private:
    friend GpuWindowContext;

    /// The context that stays current on this window since it last showed a frame here, if any.
    GpuWindowContext* m_pCurrentContext = nullptr;
};
