#pragma once

#include <functional>

class CharOutline;

// What the text-art styles share: the outline's box, and the walk over its points.

/// The value the styles take for π, with angles in degrees.
inline constexpr double kArtPi = 3.1415927;

/// The outline's whole-pixel box, with its width and height.
struct ArtBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// A style that divides by the width or the height leaves an outline for which it is 0 as it is.
ArtBox GetArtBox(const CharOutline& outline);

/// Every point's y becomes what the shape makes of its x and y.
void MovePoints(CharOutline& outline, const std::function<double(double x, double y)>& shape);

/// A root that a bend can ask of a negative number, past the ends of its curve: 0 there.
double RootOrZero(double value);
