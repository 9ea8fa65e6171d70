/*
 * Draws the waveform from the scroll bar's position onwards and lets the left mouse button set the
 * beat start. The scroll bar counts frames, not pixels, so painting and picking must convert
 * alike: x = (frame - first) / zoom, and frame = first + x * zoom. Both the mouse and the owner go
 * through SetBeatStart, which clamps the position and asks for a repaint.
 */
#include "editor/dialogs/CWaveformCtrl.h"

#include "editor/art/Waveform.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr QSize kLeastSize(640, 150);
constexpr int kLinePixels = 50;
constexpr int kPagePixels = 500;

/// Where the beat line is out of view, a flag stands this far inside that edge.
constexpr int kFlagMargin = 2;
constexpr int kFlagSize = 8;

} // namespace

CWaveformCtrl::CWaveformCtrl(std::span<const float> values) : m_values(values)
{
    setMinimumSize(kLeastSize);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setMaximum(GetLastFrame());
}

void CWaveformCtrl::SetZoom(int zoom)
{
    // Painting divides by the zoom, so it must not be 0. The scroll steps grow with it to stay the
    // same in pixels: at zoom 10 a single step is 500 frames, or 50 pixels.
    m_iZoom = zoom;
    horizontalScrollBar()->setSingleStep(zoom * kLinePixels);
    horizontalScrollBar()->setPageStep(zoom * kPagePixels);
    viewport()->update();
}

void CWaveformCtrl::SetBeatStart(std::int64_t frame)
{
    // Clamped in 64 bits before the narrowing, since a drag beyond the control's edges gives
    // frames below 0 or past the end.
    m_iBeatStart = static_cast<int>(std::clamp<std::int64_t>(frame, 0, GetLastFrame()));
    viewport()->update();
}

void CWaveformCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    const int first = horizontalScrollBar()->value();
    painter.fillRect(area, Qt::white);
    painter.fillRect(0, area.height() / 2, area.width(), 1, Qt::black);
    PaintWaveform(painter, area, m_values, first, m_iZoom, Qt::black);

    painter.setPen(Qt::red);
    // With first 1000, zoom 10 and the beat start at 1500, the line stands at x = 50.
    const int x = (m_iBeatStart - first) / m_iZoom;
    if (x > kFlagMargin && x < area.width() - kFlagMargin) {
        painter.drawLine(x, 0, x, area.height());
    } else {
        const bool before = x <= kFlagMargin;
        const QPoint corner(before ? kFlagMargin : area.right() - kFlagMargin, kFlagMargin);
        painter.drawPolygon(
            QPolygon({corner, corner + QPoint(before ? kFlagSize : -kFlagSize, 0), corner + QPoint(0, kFlagSize)}));
    }
}

void CWaveformCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    // The line moves first, so that m_onPicked already reads the new beat start.
    mouseMoveEvent(pEvent);
    if (pEvent->button() == Qt::LeftButton && m_onPicked)
        m_onPicked();
}

void CWaveformCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (pEvent->buttons().testFlag(Qt::LeftButton))
        SetBeatStart(horizontalScrollBar()->value() + std::int64_t{pEvent->pos().x()} * m_iZoom);
}
