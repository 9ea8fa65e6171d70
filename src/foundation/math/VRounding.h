#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

// For numbers from files and scripts, which may be anything: they saturate, and what is not a number becomes 0.

inline int TruncateToInt(double value)
{
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

/// Halves go to the even neighbour.
inline int RoundToInt(double value)
{
    return TruncateToInt(std::nearbyint(value));
}
