#pragma once

#include "foundation/math/V3DColor.h"

class FWView;
class V3DFlatCollector;
struct FWPoint;

// The board's flat drawing, in window pixels.

/// Filled: the rectangle in `color` with a one-pixel border, and inside it `inner`. Else only the four one-pixel
/// edges. With `flush` the drawer draws at once.
void FWDrawRect(V3DFlatCollector& drawer, int left, int top, int right, int bottom, V3DCOLOR color, bool filled,
                V3DCOLOR inner, bool flush);

/// A line one pixel thick from (x0, y0) to (x1, y1), as two thin triangles of the same winding.
void FWDrawLine(V3DFlatCollector& drawer, int x0, int y0, int x1, int y1, V3DCOLOR color, bool flush);

/// The 4 × 4 black mark on a corner of a glyph that has no handles, at a board point.
void FWDrawCornerMark(FWView& view, const FWPoint& corner);
