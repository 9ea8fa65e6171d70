#pragma once

#include "foundation/math/VRounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

/// The square cells of the ground plane that the stage's grids use. Columns and rows are 16 bits wide and wrap.
namespace grid_key {

/// The key of a cell in the grids' tables.
constexpr std::uint32_t Of(int column, int row)
{
    return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(row)) << 16) | static_cast<std::uint16_t>(column);
}

/// What the centre holds before the first recentring: no column or row wraps to it on the way there.
inline constexpr std::uint16_t kNoCentre = 35536;

/// A coordinate in cells, kept within 16 bits; what is not a number is cell 0.
inline int Clamp16(double cells)
{
    constexpr double kLowest = -32768;
    constexpr double kHighest = 32767;
    return std::isnan(cells) ? 0 : static_cast<int>(std::clamp(cells, kLowest, kHighest));
}

/// Towards zero, so that cell 0 is twice as wide as the others.
inline int Truncated(float coordinate, int iCellSize)
{
    return Clamp16(TruncateToInt(static_cast<double>(coordinate) / iCellSize));
}

inline int Floored(float coordinate, int iCellSize)
{
    return Clamp16(std::floor(static_cast<double>(coordinate) / iCellSize));
}

/// The signed distance in cells from one 16-bit coordinate to another, across the wrap.
inline int Distance(int from, int to)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(to - from));
}

} // namespace grid_key
