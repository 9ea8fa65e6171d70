/*
 * Converts property values between number types and does arithmetic on them. The four operators
 * share `Combine`, which picks int or float by the operand types and answers other types with an
 * empty property.
 */
#include "gfx/property/GFX_PROPERTY.h"

#include "gfx/core/GfxMath.h"

#include <functional>

namespace {

bool IsArithmetic(const GFX_PROPERTY& value)
{
    return value.GetType() == GfxValueType::Int || value.GetType() == GfxValueType::Float;
}

bool AreInts(const GFX_PROPERTY& left, const GFX_PROPERTY& right)
{
    return left.GetType() == GfxValueType::Int && right.GetType() == GfxValueType::Int;
}

/// Ints are worked on in 64 bits, and wrap.
template <class Operation>
GFX_PROPERTY Combine(const GFX_PROPERTY& left, const GFX_PROPERTY& right, Operation operation)
{
    // The widest product of two ints fits in 64 bits, and so does the lowest int divided by -1.
    // The cast then wraps: 2147483647 + 1 gives -2147483648.
    if (AreInts(left, right))
        return static_cast<int>(operation(std::int64_t{left.ToInt()}, std::int64_t{right.ToInt()}));
    if (IsArithmetic(left) && IsArithmetic(right))
        return operation(left.ToFloat(), right.ToFloat());
    return {};
}

} // namespace

int GFX_PROPERTY::ToInt() const
{
    // The other types give their first four bytes as they are, so an unsigned 4294967295 reads as
    // -1.
    return m_type == GfxValueType::Float ? GfxTruncate(Fetch<float>()) : Fetch<int>();
}

std::uint32_t GFX_PROPERTY::ToUnsigned() const
{
    constexpr float kBeyondInt = 2147483648.0f;
    constexpr float kBeyondUnsigned = 2 * kBeyondInt;
    // Floats from 2^31 on don't fit the int path: 3e9 converts directly and 5e9 is held at
    // `UINT32_MAX`. Smaller ones go through int, so -1.0 becomes 4294967295.
    if (const float value = ToFloat(); m_type == GfxValueType::Float && value >= kBeyondInt)
        return value < kBeyondUnsigned ? static_cast<std::uint32_t>(value) : UINT32_MAX;
    return static_cast<std::uint32_t>(ToInt());
}

float GFX_PROPERTY::ToFloat() const
{
    switch (m_type) {
    case GfxValueType::Int: return static_cast<float>(Fetch<int>());
    case GfxValueType::Unsigned: return static_cast<float>(Fetch<std::uint32_t>());
    default: return Fetch<float>();
    }
}

GFX_PROPERTY operator+(const GFX_PROPERTY& left, const GFX_PROPERTY& right)
{
    return Combine(left, right, std::plus());
}

GFX_PROPERTY operator-(const GFX_PROPERTY& left, const GFX_PROPERTY& right)
{
    return Combine(left, right, std::minus());
}

GFX_PROPERTY operator*(const GFX_PROPERTY& left, const GFX_PROPERTY& right)
{
    return Combine(left, right, std::multiplies());
}

GFX_PROPERTY operator/(const GFX_PROPERTY& left, const GFX_PROPERTY& right)
{
    // Just an int pair is tested for 0; a float divisor of 0 follows float arithmetic.
    return AreInts(left, right) && right.ToInt() == 0 ? GFX_PROPERTY() : Combine(left, right, std::divides());
}
