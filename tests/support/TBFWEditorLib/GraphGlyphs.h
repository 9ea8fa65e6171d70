#pragma once

#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/graph/FWGlyphRectangle.h"
#include "support/foundation/Bytes.h"

#include <initializer_list>
#include <memory>

// Shapes for the tests of the graph glyphs, each with a graph firework, so that it can be stored.

/// A curve through the anchors, each with both controls on it, in one mode.
std::unique_ptr<FWGlyphBezier> MakeCurve(std::initializer_list<FWPoint> anchors, int mode);

std::unique_ptr<FWGlyphPolygon> MakePolygon(std::initializer_list<FWPoint> vertices);

std::unique_ptr<FWGlyphRectangle> MakeRectangle(const VRect& rect);

/// Gives the glyph a graph firework and a name.
void AttachGraphFirework(FWGlyph& glyph);

/// The glyph's record in an archive of its own.
Bytes StoredGlyph(FWGlyph& glyph);

/// The glyph that the record holds; fails the test when it does not load.
std::unique_ptr<FWGlyph> LoadedGlyph(ByteView bytes);
