/*
 * Supplies the vector types that the matrix, box, plane and quaternion code is built on. Compound
 * operators do the arithmetic, and the binary ones of the three-component type copy their left
 * operand and call them. Products, normalisation and component-wise helpers are free functions
 * that leave their arguments alone, while the members Normalize and CrossProduct write to the
 * vector itself. What needs no square root or fabs is constexpr, so constants can be built at
 * compile time.
 */
#pragma once

#include "foundation/math/VScalar.h"

#include <cmath>

/// A point or direction in left-handed space: x to the right, y up, z forward.
struct V3DVECTOR3 {
    // Components start at zero, so sums such as the mean in Covariance can begin with a default
    // vector.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr V3DVECTOR3() = default;
    constexpr V3DVECTOR3(float newX, float newY, float newZ) : x(newX), y(newY), z(newZ) {}
    // Explicit, so that a lone float is not silently turned into a vector.
    constexpr explicit V3DVECTOR3(float all) : x(all), y(all), z(all) {}

    constexpr void Set(float newX, float newY, float newZ) { *this = {newX, newY, newZ}; }
    constexpr void Clear() { *this = {}; }

    /// The component on axis 0, 1 or 2.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    // There is no range check: an index other than 0 or 1 selects z.
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    // Saves the square root where lengths are only compared; the other side must then be squared
    // too.
    constexpr float SquaredMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SquaredMagnitude()); }

    /// Scales to unit length and returns the former length. Below 1e-6 both become zero.
    float Normalize();

    /// Becomes a × b. Either operand may be this vector.
    constexpr void CrossProduct(const V3DVECTOR3& a, const V3DVECTOR3& b)
    {
        // All three components are computed as arguments before Set stores one, which is why an
        // operand may be this vector.
        Set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }

    constexpr V3DVECTOR3 operator-() const { return {-x, -y, -z}; }
    // The new value is built in full before it is assigned, so v += v works.
    constexpr V3DVECTOR3& operator+=(const V3DVECTOR3& v) { return *this = {x + v.x, y + v.y, z + v.z}; }
    constexpr V3DVECTOR3& operator-=(const V3DVECTOR3& v) { return *this = {x - v.x, y - v.y, z - v.z}; }
    constexpr V3DVECTOR3& operator*=(float s) { return *this = {x * s, y * s, z * s}; }
    // Divides once and multiplies three times, so the last bit can differ from a division per
    // component. The divisor must not be zero.
    constexpr V3DVECTOR3& operator/=(float s) { return *this *= 1.0f / s; }

    friend constexpr V3DVECTOR3 operator+(V3DVECTOR3 a, const V3DVECTOR3& b) { return a += b; }
    friend constexpr V3DVECTOR3 operator-(V3DVECTOR3 a, const V3DVECTOR3& b) { return a -= b; }
    friend constexpr V3DVECTOR3 operator*(V3DVECTOR3 v, float s) { return v *= s; }
    friend constexpr V3DVECTOR3 operator*(float s, V3DVECTOR3 v) { return v *= s; }
    friend constexpr V3DVECTOR3 operator/(V3DVECTOR3 v, float s) { return v /= s; }
    // Compares exactly, with no tolerance: results of different calculations may be unequal though
    // they are close.
    friend constexpr bool operator==(const V3DVECTOR3&, const V3DVECTOR3&) = default;
};

/// Four floats: a homogeneous point, a plane's coefficients, a matrix row or a shader constant.
struct V3DVECTOR4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr V3DVECTOR4() = default;
    constexpr V3DVECTOR4(float newX, float newY, float newZ, float newW) : x(newX), y(newY), z(newZ), w(newW) {}
    // A w of 1 makes a point, which a matrix's position row moves; a w of 0 makes a direction,
    // which it does not.
    constexpr V3DVECTOR4(const V3DVECTOR3& v, float newW) : x(v.x), y(v.y), z(v.z), w(newW) {}

    // Drops w without dividing by it; a projected point still needs that division, as in the
    // product of point and matrix.
    constexpr V3DVECTOR3 XYZ() const { return {x, y, z}; }

    friend constexpr V3DVECTOR4 operator+(const V3DVECTOR4& a, const V3DVECTOR4& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr V3DVECTOR4 operator*(const V3DVECTOR4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr V3DVECTOR4 operator*(float s, const V3DVECTOR4& v) { return v * s; }
    friend constexpr bool operator==(const V3DVECTOR4&, const V3DVECTOR4&) = default;
};

// Inline gives the whole program one object, and constexpr lets g_matIdentity be built from these
// at compile time.
inline constexpr V3DVECTOR3 g_vOrigin{0.0f, 0.0f, 0.0f};
inline constexpr V3DVECTOR3 g_vAxisX{1.0f, 0.0f, 0.0f};
inline constexpr V3DVECTOR3 g_vAxisY{0.0f, 1.0f, 0.0f};
inline constexpr V3DVECTOR3 g_vAxisZ{0.0f, 0.0f, 1.0f};

constexpr float V3DDotProduct(const V3DVECTOR3& a, const V3DVECTOR3& b)
{
    // With b of unit length this is the signed length of a along b, which ProjectOnAxes and the
    // plane distance rely on.
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The order matters, as swapping the operands flips the sign. Y × Z gives X, so up × direction
// gives right.
constexpr V3DVECTOR3 V3DCrossProduct(const V3DVECTOR3& a, const V3DVECTOR3& b)
{
    V3DVECTOR3 product;
    product.CrossProduct(a, b);
    return product;
}

inline float V3DMagnitude(const V3DVECTOR3& v)
{
    return v.Magnitude();
}

/// The unit vector along `v`, or zero below a length of 1e-12: a far finer limit than the member's.
inline V3DVECTOR3 V3DNormalize(const V3DVECTOR3& v)
{
    constexpr float kShortest = 1e-12f;
    const float length = v.Magnitude();
    // The test keeps the division away from zero, so callers get a zero vector for a degenerate
    // axis. (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
    return length < kShortest ? g_vOrigin : v / length;
}

inline float V3DVECTOR3::Normalize()
{
    constexpr float kShortest = 1e-6f;
    const float length = Magnitude();
    // A vector of length 1e-9 is cleared here, whereas V3DNormalize would still return a unit
    // vector. The two are not interchangeable for tiny input.
    if (length < kShortest) {
        Clear();
        // Zero is returned in place of the tiny length, so a caller can tell that no direction is
        // left.
        return 0.0f;
    }
    *this /= length;
    return length;
}

constexpr V3DVECTOR3 V3DVecMin(const V3DVECTOR3& a, const V3DVECTOR3& b)
{
    // Each component is chosen on its own, so the result may equal neither input: (1, 5, 0) and
    // (2, 3, 0) give (1, 3, 0).
    return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
}

constexpr V3DVECTOR3 V3DVecMax(const V3DVECTOR3& a, const V3DVECTOR3& b)
{
    // On a tie, or when a comparison involves NaN, the component of `a` is kept.
    return {b.x > a.x ? b.x : a.x, b.y > a.y ? b.y : a.y, b.z > a.z ? b.z : a.z};
}

inline V3DVECTOR3 V3DVecAbs(const V3DVECTOR3& v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

/// The product of the two vectors, component by component.
constexpr V3DVECTOR3 V3DVecScale(const V3DVECTOR3& a, const V3DVECTOR3& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
