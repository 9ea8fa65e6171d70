#pragma once

#include "TBFWEditorLib/assembly/FWPropertyRow.h"

#include <functional>
#include <optional>

class CharOutline;

// What the text-art styles share: the outline's box, the walk over its points, and their settings as rows.

/// The value the styles take for π, with angles in degrees.
inline constexpr double kArtPi = 3.1415927;

/// The outline's whole-pixel box, with its width and height.
struct ArtBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// Nothing for an outline of no width or height, which the styles leave as it is.
std::optional<ArtBox> GetArtBox(const CharOutline& outline);

/// Every point's y becomes what the shape makes of its x and y.
void MovePoints(CharOutline& outline, const std::function<double(double x, double y)>& shape);

/// A root that a bend can ask of a negative number, past the ends of its curve: 0 there.
double RootOrZero(double value);

void AddIntRow(FWPropertyRows& rows, int value, int minimum, int maximum, const char16_t* name);
void AddFloatRow(FWPropertyRows& rows, float value, float minimum, float maximum, const char16_t* name);

// A row that is not there leaves the setting as it is.
void TakeIntRow(const FWPropertyRows& rows, int index, int& value);
void TakeFloatRow(const FWPropertyRows& rows, int index, float& value);
