#pragma once

#include "content/art/Canvas.h"

#include <string_view>

/// A word in our own slanted, round-stroked capitals, so that the pictures depend on no installed font.
class Lettering {
public:
    /// `height` is that of a capital, from the middle of its top stroke to that of its bottom one.
    Lettering(std::string_view word, float height);

    /// The strokes, centred on the origin.
    Shape GetShape() const;
    Point GetHalfSize() const;

private:
    std::vector<std::vector<Point>> m_aStrokes;
    float m_fHeight;
    float m_fWidth = 0;
};
