/*
 * Stores member rectangles relative to their group and places them again when the group's
 * rectangle changes. A left edge at 50 in a group from 0 to 200 is the fraction 0.25, which in a
 * group from 100 to 500 gives 200.
 */
#include "TBFWEditorLib/graph/FWCompositeLayout.h"

#include "foundation/math/VRounding.h"

#include <algorithm>

namespace {

float Fraction(int value, int start, int end)
{
    const int span = end - start;
    // A group without extent would divide by zero. With 0 for both edges, the member later
    // collapses onto the group's left or top edge.
    return span == 0 ? 0.0f : static_cast<float>(value - start) / static_cast<float>(span);
}

int Place(float fraction, int start, int end)
{
    return TruncateToInt(static_cast<float>(start) + static_cast<float>(end - start) * fraction);
}

} // namespace

VRect FWUnionRect(const VRect& a, const VRect& b)
{
    // Two empty rectangles give the default one, so the position of an empty rectangle does not
    // leak into the result.
    if (a.IsEmpty())
        return b.IsEmpty() ? VRect{} : b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

FWLayoutFraction FWFractionOf(const VRect& member, const VRect& group)
{
    return {Fraction(member.left, group.left, group.right), Fraction(member.top, group.top, group.bottom),
            Fraction(member.right, group.left, group.right), Fraction(member.bottom, group.top, group.bottom)};
}

VRect FWPlaceFraction(const FWLayoutFraction& fraction, const VRect& group)
{
    return {Place(fraction.left, group.left, group.right), Place(fraction.top, group.top, group.bottom),
            Place(fraction.right, group.left, group.right), Place(fraction.bottom, group.top, group.bottom)};
}
