#pragma once

#include "platform/gpu/Window.h"

#include <QWindow>

/// A native window that a graphics device presents into. `QWidget::createWindowContainer` places it among widgets.
/// It paints nothing by itself: its owner presents a frame when it is exposed.
class GpuWindow : public QWindow, public gpu::Window {
public:
    GpuWindow();

    std::unique_ptr<gpu::Context> CreateContext() override;
    gpu::Size GetClientSize() const override;
    bool Show(gpu::Context& context, const std::function<void()>& paint) override;
};
