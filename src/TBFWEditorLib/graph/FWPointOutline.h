#pragma once

#include "TBFWEditorLib/geometry/FWPoint.h"
#include "TBFWEditorLib/mesh/CharVertex.h"

#include <memory>
#include <span>

class CharOutline;

/// An outline of one contour through the vertices, or of none when there are none.
std::unique_ptr<CharOutline> FWOutlineThrough(std::span<const CharVertex> vertices);
std::unique_ptr<CharOutline> FWOutlineThrough(std::span<const FWPoint> points);
