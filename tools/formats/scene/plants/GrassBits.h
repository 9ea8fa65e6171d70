#pragma once

#include <cstdint>
#include <functional>
#include <vector>

/// The bits of a grass area: `height` rows of width / 8 bytes, in which bit 7 of a byte is the leftmost cell, and
/// (width x height) / 8 bytes in all. Column 0 lies at the smallest x, row 0 at the largest z.
std::vector<std::uint8_t> PackGrassBits(int width, int height, const std::function<bool(int column, int row)>& grows);
