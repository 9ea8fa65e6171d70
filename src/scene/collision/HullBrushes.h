#pragma once

#include "scene/collision/ConvexBrush.h"

#include <memory>
#include <span>
#include <vector>

class ConvexHullData;

/// The brushes of a placed object's hulls: each hull is copied, moved into the world by the placement and built into
/// a brush.
std::vector<std::unique_ptr<ConvexBrush>> BuildHullBrushes(std::span<const ConvexHullData> hulls,
                                                           const V3DMATRIX4& placement);
