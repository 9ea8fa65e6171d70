#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace image {

/// A8R8G8B8 texels, top row first: the form in which images are scaled and converted.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> texels;

    Picture() = default;
    Picture(int columns, int rows, std::uint32_t color = 0)
        : width(columns), height(rows), texels(static_cast<std::size_t>(columns) * rows, color)
    {
    }

    std::uint32_t& At(int x, int y) { return texels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return texels[static_cast<std::size_t>(y) * width + x]; }
};

enum class Filter {
    Box,      ///< the mean of the area that a new texel covers
    Triangle, ///< smoother, and linear when it enlarges
};

/// Both sizes are at least 1 x 1.
Picture Scale(const Picture& picture, int width, int height, Filter filter);

/// Texels that equal the key, alpha included, become transparent black.
void ApplyColorKey(Picture& picture, std::uint32_t key);

} // namespace image
