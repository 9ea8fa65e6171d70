#pragma once

/// A corner of an outline's contour.
struct CharVertex {
    double x = 0.0;
    double y = 0.0;

    friend constexpr bool operator==(const CharVertex&, const CharVertex&) = default;
};
