#pragma once

/// A point of the drawing board, in pixels from its centre: x to the right, y downward.
struct FWPoint {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(const FWPoint&, const FWPoint&) = default;
};
