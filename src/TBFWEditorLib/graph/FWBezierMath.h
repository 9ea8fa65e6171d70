#pragma once

#include "TBFWEditorLib/geometry/FWPoint.h"
#include "TBFWEditorLib/mesh/CharVertex.h"

#include <array>
#include <vector>

// The arithmetic of a closed curve of cubic segments, each anchor with an incoming and an outgoing control.

/// The segment from its first to its last control point, one sample for every pixel between them, the last point
/// left to the next segment. Two points on top of each other give the first alone.
std::vector<CharVertex> FWSampleCubic(const std::array<FWPoint, 4>& controls);

/// The controls of a sharp anchor: a third of the way to each neighbour.
std::array<FWPoint, 2> FWSharpControls(FWPoint anchor, FWPoint previous, FWPoint next);

/// The controls of a smooth anchor: along the chord between its neighbours, a sixth of it each way.
std::array<FWPoint, 2> FWSmoothControls(FWPoint anchor, FWPoint previous, FWPoint next);

/// Where the opposite control goes while one control of a smooth Bezier anchor is dragged: on the far side of the
/// anchor, its distance grown as the dragged control's has. The drag began with the controls at `dragStart` and
/// `oppositeStart`; none of the three may lie on the anchor.
FWPoint FWOppositeControl(FWPoint anchor, FWPoint dragged, FWPoint dragStart, FWPoint oppositeStart);

/// Maps a coordinate from the span [from0, from1] onto [to0, to1], keeping the ratio of its distances to the ends.
int FWMapCoordinate(int value, int from0, int from1, int to0, int to1);
