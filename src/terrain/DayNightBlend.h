#pragma once

#include "foundation/math/V3DColor.h"

#include <cmath>

/// Blends baked day and night colours, and remembers the factor so that vertices are recoloured only when it shows.
class DayNightBlend {
public:
    /// True when the factor, 0 to 1, has moved enough to be taken over.
    bool Follow(float factor)
    {
        constexpr float kLeastChange = 1.0f / 256;
        if (!(std::fabs(factor - m_fFactor) > kLeastChange))
            return false;
        m_fFactor = factor;
        m_iNight = V3DClampChannel(factor * kColorChannelMax);
        return true;
    }

    /// The weights sum to 255 and the sum is shifted by 8, so 255 becomes 254.
    V3DCOLOR Mix(V3DCOLOR day, V3DCOLOR night, int alpha) const
    {
        const auto mix = [&](auto channel) {
            return (channel(day) * (kColorChannelMax - m_iNight) + channel(night) * m_iNight) >> 8;
        };
        return V3DPackARGB(alpha, mix(V3DColorRed), mix(V3DColorGreen), mix(V3DColorBlue));
    }

private:
    float m_fFactor = -1;
    int m_iNight = 0;
};
