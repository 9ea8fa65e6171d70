#pragma once

#include "foundation/math/VRect.h"

// How a group lays out its members: each member's rectangle as fractions of the group's.

/// The smallest rectangle that holds both; a rectangle without width or height adds nothing.
VRect FWUnionRect(const VRect& a, const VRect& b);

/// 0 at the group's left or top edge, 1 at its right or bottom edge.
struct FWLayoutFraction {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

/// A group without width (or height) gives the fractions 0 across (or down).
FWLayoutFraction FWFractionOf(const VRect& member, const VRect& group);

/// The member's rectangle in the group, truncated toward zero.
VRect FWPlaceFraction(const FWLayoutFraction& fraction, const VRect& group);
