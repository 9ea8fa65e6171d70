#pragma once

#include <array>

/// A value that swells from its first key to its last and back, over and over, along four cubic segments.
class V3DLoopCurve {
public:
    static constexpr int kSegmentCount = 4;

    /// The durations are seconds, and positive. The curve passes the first, the middle and the last key, and rests at
    /// both ends; the other two shape it.
    void Init(const std::array<float, kSegmentCount>& durations, const std::array<float, 5>& keys);
    /// Gives the value at the new time.
    float Advance(float seconds);

private:
    struct Segment {
        float fStart = 0;
        float fEnd = 0;
        float fValue = 0;
        float fLinear = 0;
        float fQuadratic = 0;
        float fCubic = 0;
    };

    std::array<Segment, kSegmentCount> m_aSegments;
    float m_fTime = 0;
};
