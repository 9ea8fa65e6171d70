/*
 * Compares and prints math types by viewing them as arrays of floats. Every IsNear overload wraps
 * the same generic matcher, and every PrintTo prints the same array, so a failure lists the
 * components in the order in which they were compared.
 */
#include "support/foundation/MathMatchers.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// Fits only types made up of floats and nothing else, and bit_cast demands that they be trivially
// copyable. A type of 16 bytes gives four components.
template <class T>
auto Components(const T& value)
{
    return std::bit_cast<std::array<float, sizeof(T) / sizeof(float)>>(value);
}

MATCHER_P2(HasComponentsNear, expected, tolerance,
           std::string(negation ? "is not near " : "is near ") + testing::PrintToString(expected))
{
    // The tolerance is absolute and inclusive. A NaN on either side never matches, nor do two
    // equal infinities, whose difference is NaN.
    return std::ranges::equal(Components(arg), Components(expected),
                              [this](float a, float b) { return std::fabs(a - b) <= tolerance; });
}

} // namespace

testing::Matcher<const V3DVECTOR3&> IsNear(const V3DVECTOR3& expected, float tolerance)
{
    return HasComponentsNear(expected, tolerance);
}

testing::Matcher<const V3DVECTOR4&> IsNear(const V3DVECTOR4& expected, float tolerance)
{
    return HasComponentsNear(expected, tolerance);
}

// Compares components, not rotations: a quaternion and its negative turn alike but do not match.
testing::Matcher<const V3DQUATERNION&> IsNear(const V3DQUATERNION& expected, float tolerance)
{
    return HasComponentsNear(expected, tolerance);
}

testing::Matcher<const V3DCOLORVALUE&> IsNear(const V3DCOLORVALUE& expected, float tolerance)
{
    return HasComponentsNear(expected, tolerance);
}

testing::Matcher<const V3DMATRIX4&> IsNear(const V3DMATRIX4& expected, float tolerance)
{
    return HasComponentsNear(expected, tolerance);
}

void PrintTo(const V3DVECTOR3& value, std::ostream* out)
{
    *out << testing::PrintToString(Components(value));
}

void PrintTo(const V3DVECTOR4& value, std::ostream* out)
{
    *out << testing::PrintToString(Components(value));
}

void PrintTo(const V3DQUATERNION& value, std::ostream* out)
{
    *out << testing::PrintToString(Components(value));
}

void PrintTo(const V3DCOLORVALUE& value, std::ostream* out)
{
    *out << testing::PrintToString(Components(value));
}

void PrintTo(const V3DMATRIX4& value, std::ostream* out)
{
    *out << testing::PrintToString(Components(value));
}
