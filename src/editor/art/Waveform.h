#pragma once

#include <span>

class QColor;
class QPainter;
class QRect;

/// Draws one value for each column of pixels, as a line from the middle of the area: the value at `first` on the
/// left, and every `step`-th from there.
void PaintWaveform(QPainter& painter, const QRect& area, std::span<const float> values, double first, double step,
                   const QColor& color);
