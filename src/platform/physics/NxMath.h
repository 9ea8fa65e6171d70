#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace physics {

inline constexpr float kLargestFloat = std::numeric_limits<float>::max();

struct NxVec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr bool operator==(const NxVec3&, const NxVec3&) = default;
    friend constexpr NxVec3 operator+(const NxVec3& a, const NxVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr NxVec3 operator-(const NxVec3& a, const NxVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr NxVec3 operator*(const NxVec3& v, float factor)
    {
        return {v.x * factor, v.y * factor, v.z * factor};
    }

    constexpr float dot(const NxVec3& other) const { return x * other.x + y * other.y + z * other.z; }
    constexpr NxVec3 scaledBy(const NxVec3& scale) const { return {x * scale.x, y * scale.y, z * scale.z}; }
};

inline constexpr NxVec3 kUnitScale{1.0f, 1.0f, 1.0f};
inline constexpr NxVec3 kAxisX{1.0f, 0.0f, 0.0f};
inline constexpr NxVec3 kAxisY{0.0f, 1.0f, 0.0f};
inline constexpr NxVec3 kAxisZ{0.0f, 0.0f, 1.0f};

struct NxQuat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

/// Stored row by row. Unlike the engine's matrices, it multiplies column vectors on its right.
struct NxMat33 {
    std::array<NxVec3, 3> rows{kAxisX, kAxisY, kAxisZ};

    static constexpr NxMat33 diagonal(float value) { return {{kAxisX * value, kAxisY * value, kAxisZ * value}}; }

    friend constexpr bool operator==(const NxMat33&, const NxMat33&) = default;

    constexpr NxVec3 operator*(const NxVec3& v) const { return {rows[0].dot(v), rows[1].dot(v), rows[2].dot(v)}; }

    constexpr NxMat33 operator*(const NxMat33& right) const
    {
        return {{right.multiplyByTranspose(rows[0]), right.multiplyByTranspose(rows[1]),
                 right.multiplyByTranspose(rows[2])}};
    }

    /// For a rotation, this undoes `operator*`.
    constexpr NxVec3 multiplyByTranspose(const NxVec3& v) const
    {
        return rows[0] * v.x + rows[1] * v.y + rows[2] * v.z;
    }
};

/// A pose: maps the point p to M p + t.
struct NxMat34 {
    NxMat33 M;
    NxVec3 t;

    friend constexpr bool operator==(const NxMat34&, const NxMat34&) = default;

    constexpr NxVec3 operator*(const NxVec3& point) const { return M * point + t; }
    constexpr NxMat34 operator*(const NxMat34& local) const { return {M * local.M, *this * local.t}; }

    /// The same pose inside a scaled parent: its place moves, its rotation stays.
    constexpr NxMat34 withScaledTranslation(const NxVec3& scale) const { return {M, t.scaledBy(scale)}; }
};

/// An axis-aligned box, empty by default.
struct NxBounds3 {
    NxVec3 min{kLargestFloat, kLargestFloat, kLargestFloat};
    NxVec3 max{-kLargestFloat, -kLargestFloat, -kLargestFloat};

    constexpr NxVec3 getCenter() const { return (min + max) * 0.5f; }

    constexpr void include(const NxVec3& point)
    {
        for (float NxVec3::*axis : {&NxVec3::x, &NxVec3::y, &NxVec3::z}) {
            if (point.*axis < min.*axis)
                min.*axis = point.*axis;
            if (point.*axis > max.*axis)
                max.*axis = point.*axis;
        }
    }
};

struct NxPlane {
    NxVec3 normal = kAxisY;
    float distance = 0.0f;
};

/// 128 bits that say what a shape may touch; bit b is bit b % 32 of word b / 32.
using NxGroupsMask = std::array<std::uint32_t, 4>;

/// How long something that was just woken stays awake at least: twenty steps of 20 ms, one float below 0.4.
inline constexpr float kDefaultWakeUpCounter = 0.39999998f;

} // namespace physics
