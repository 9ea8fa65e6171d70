#pragma once

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kTwoPi = 2.0f * kPi;
inline constexpr float kHalfPi = 0.5f * kPi;

constexpr float V3DDegToRad(float degrees)
{
    return degrees * (kPi / 180.0f);
}

constexpr float V3DRadToDeg(float radians)
{
    return radians * (180.0f / kPi);
}

/// `from` at t = 0 and `to` at t = 1, both exactly. Serves numbers, vectors and float colours.
template <class T>
constexpr T V3DLerp(const T& from, const T& to, float t)
{
    return from * (1.0f - t) + to * t;
}
