#pragma once

class ConvexBrush;

/// Anything that the collision grid can hold: a number of brushes, each with its box and flags.
class CHCBrushSet {
public:
    virtual ~CHCBrushSet() = default;

    virtual int GetBrushCount() const = 0;
    virtual ConvexBrush* GetBrush(int i) const = 0;
};
