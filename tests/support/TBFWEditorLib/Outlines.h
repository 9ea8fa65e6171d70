#pragma once

#include "TBFWEditorLib/mesh/CharOutline.h"
#include "TBFWEditorLib/mesh/MeshRecord.h"

#include <initializer_list>
#include <memory>

/// A contour of the vertices in their order.
std::unique_ptr<CharContour> MakeContour(std::initializer_list<CharVertex> vertices);

/// The square's corners counter-clockwise with y up, from its lower left.
std::unique_ptr<CharContour> MakeSquare(double left, double bottom, double side);

/// Whether a triangle of the mesh covers the point in the xy plane.
bool Covers(const MeshRecord& mesh, double x, double y);

/// The flat fill of the outline, as a glyph builds it.
MeshRecord FillOf(const CharOutline& outline);

/// The font that tests of text outlines pin.
std::unique_ptr<font::Font> PinnedFont(double cellHeight = 100);
