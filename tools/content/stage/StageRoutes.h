#pragma once

#include "formats/scene/routes/RouteWriter.h"

#include <vector>

namespace stage {

/// The camera's shots, which the starter scripts name ("sweep", "orbit" and "close"), the circle that a spot walks
/// on the floor and the flock's round over the stage. Their aspect ratio is 0, which keeps the window's.
std::vector<BezierRouteDesc> MakeRoutes();

inline constexpr const char* kSpotRoute = "spot_circle";
inline constexpr const char* kFlockRoute = "flock_round";

} // namespace stage
