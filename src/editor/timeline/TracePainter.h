#pragma once

class QPainter;
struct CTraceGrid;

/// Paints all of the timeline. The cost follows what is in view, not the length of the song.
void PaintTraceGrid(QPainter& painter, const CTraceGrid& grid);
