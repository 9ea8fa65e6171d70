#pragma once

// Where sounds and the listener are. The space is left-handed, like the engine's: x right, y up, z ahead.
namespace audio {

struct Vector {
    float x = 0;
    float y = 0;
    float z = 0;
};

enum class PlacementMode {
    Normal,
    HeadRelative,
    Disabled, ///< heard in the centre at its full volume
};

/// `Vec` is any vector of the floats x, y and z, so that callers can keep these records in their own vector type.
template <class Vec>
struct BasicPlacement {
    static constexpr unsigned kFullCircle = 360;

    Vec position{0, 0, 0};
    Vec velocity{0, 0, 0};
    unsigned insideConeAngle = kFullCircle; ///< degrees
    unsigned outsideConeAngle = kFullCircle;
    Vec coneOrientation{0, 0, 1};
    int coneOutsideVolume = 0; ///< hundredths of a decibel
    float minDistance = 1;     ///< nearer than this a sound grows no louder
    float maxDistance = 1e9f;  ///< farther than this it grows no softer
    PlacementMode mode = PlacementMode::Normal;

    template <class Other>
    BasicPlacement<Other> As() const
    {
        const auto as = [](const Vec& v) { return Other{v.x, v.y, v.z}; };
        return {as(position),     as(velocity),        insideConeAngle,
                outsideConeAngle, as(coneOrientation), coneOutsideVolume,
                minDistance,      maxDistance,         mode};
    }
};

template <class Vec>
struct BasicListener {
    Vec position{0, 0, 0};
    Vec velocity{0, 0, 0};
    Vec front{0, 0, 1};
    Vec top{0, 1, 0};
    float distanceFactor = 1; ///< metres in a unit
    float rolloffFactor = 1;
    float dopplerFactor = 1;

    template <class Other>
    BasicListener<Other> As() const
    {
        const auto as = [](const Vec& v) { return Other{v.x, v.y, v.z}; };
        return {as(position), as(velocity), as(front), as(top), distanceFactor, rolloffFactor, dopplerFactor};
    }
};

using Placement = BasicPlacement<Vector>;
using Listener = BasicListener<Vector>;

} // namespace audio
