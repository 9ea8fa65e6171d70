#pragma once

#include "filedialog/GpuWindow.h"

#include <QVBoxLayout>
#include <QWidget>

/// Fills a widget with a window for the device, which the widget then owns. The window only shows frames: input passes
/// through it to the widget.
inline GpuWindow* EmbedGpuWindow(QWidget& widget)
{
    auto* pWindow = new GpuWindow;
    pWindow->setFlags(pWindow->flags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    QWidget* pContainer = QWidget::createWindowContainer(pWindow);
    pContainer->setAttribute(Qt::WA_TransparentForMouseEvents);
    pContainer->setFocusPolicy(Qt::NoFocus);

    auto* pLayout = new QVBoxLayout(&widget);
    pLayout->setContentsMargins({});
    pLayout->addWidget(pContainer);
    return pWindow;
}
