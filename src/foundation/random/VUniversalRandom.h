#pragma once

#include <array>

/// Marsaglia and Zaman's universal generator, for whatever must look the same every time from its own seeds.
class VUniversalRandom {
public:
    /// The seeds run from 0 to 31328 and from 0 to 30081. If either is outside, both are replaced by the defaults.
    void Init(int seed1, int seed2);

    /// In [0, 1), a multiple of 2^-24. Without Init the default seeds are used.
    double Rand();
    float RandFloat(float min, float max);

private:
    static constexpr int kLongLag = 97;
    static constexpr int kShortLag = 33;

    std::array<double, kLongLag> m_aTable{};
    double m_dCarry = 0.0;
    int m_iLongTap = 0;
    int m_iShortTap = 0;
    bool m_bInited = false;
};
