#pragma once

class FWView;

/// The kinds of glyph that the main bar and the graph menu start to draw.
enum class FWNewGlyph { Simple, Text, Custom, Rectangle, Ellipse, Polygon, Bezier };

/// Makes a glyph of the kind with its firework and a name new to the composition, and hands it to the state that
/// draws it; the glyph enters the composition only when the drawing is done.
void FWBeginGlyph(FWView& view, FWNewGlyph kind);
