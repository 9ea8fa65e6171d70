/*
 * Turns each column of pixels into an index and fills a bar between the middle and that value's
 * height.
 */
#include "editor/art/Waveform.h"

#include <QPainter>

void PaintWaveform(QPainter& painter, const QRect& area, std::span<const float> values, double first, double step,
                   const QColor& color)
{
    const int half = area.height() / 2;
    const int middle = area.top() + half;
    for (int x = 0; x < area.width(); ++x) {
        const double index = first + x * step;
        // Written as a negation so that NaN is skipped too; columns outside the values stay blank.
        if (!(index >= 0 && index < static_cast<double>(values.size())))
            continue;
        const int peak = middle - static_cast<int>(static_cast<float>(half) * values[static_cast<std::size_t>(index)]);
        painter.fillRect(area.left() + x, std::min(peak, middle), 1, std::abs(peak - middle), color);
    }
}
