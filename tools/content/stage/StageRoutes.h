#pragma once

#include "formats/scene/routes/RouteWriter.h"

#include <vector>

namespace stage {

/// The camera's shots, which the starter scripts name ("sweep", "orbit" and "close"), and the circle that a spot
/// walks on the floor. Their aspect ratio is 0, which keeps the window's.
std::vector<BezierRouteDesc> MakeRoutes();

inline constexpr const char* kSpotRoute = "spot_circle";

} // namespace stage
