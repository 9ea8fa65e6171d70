#pragma once

// For the sources of this folder only.

#include "platform/audio/Space.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace audio {

/// OpenAL's space is right-handed.
inline std::array<float, 3> ToRightHanded(const Vector& vector)
{
    return {vector.x, vector.y, -vector.z};
}

inline bool AreFinite(std::initializer_list<Vector> vectors)
{
    return std::ranges::all_of(
        vectors, [](const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); });
}

inline bool AreFiniteAndNotNegative(std::initializer_list<float> values)
{
    return std::ranges::all_of(values, [](float value) { return std::isfinite(value) && value >= 0; });
}

/// Tells whether the calls since its construction went well.
class ErrorCheck {
public:
    ErrorCheck() { alGetError(); }
    bool Passed() const { return alGetError() == AL_NO_ERROR; }
};

} // namespace audio
