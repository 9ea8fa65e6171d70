/*
 * Steps the generator behind samples and octave offsets, and lays out the octave table. Every draw
 * advances the one seed, so the order of calls decides the noise.
 */
#include "foundation/random/VPerlinNoiseBase.h"

#include "foundation/random/ParkMiller.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kStepsPerUnit = 1000;
constexpr float kSampleStep = 0.001f;
constexpr std::uint32_t kOffsetRange = 1023;

} // namespace

std::uint32_t VPerlinNoiseBase::RandInt()
{
    m_dwSeed = ParkMillerNext(m_dwSeed);
    return m_dwSeed;
}

float VPerlinNoiseBase::RandSample()
{
    // The remainder runs from 0 to 2000, which the subtraction centres on 0.
    const int steps = static_cast<int>(RandInt() % (2 * kStepsPerUnit + 1)) - kStepsPerUnit;
    return static_cast<float>(steps) * kSampleStep;
}

bool VPerlinNoiseBase::InitParams(float amplitude, int waveLength, float persistence, int octaves)
{
    // The smallest int has no positive counterpart, so std::abs could not represent it.
    if (octaves > kMaxOctaves || waveLength == 0 || waveLength == std::numeric_limits<int>::min())
        return false;

    m_fAmplitude = std::fabs(amplitude);
    m_fPersistence = std::fabs(persistence);
    m_nOctaves = 0;

    int length = std::abs(waveLength);
    float weight = 1.0f;
    float weightSum = 0.0f;
    // The first octave is added unconditionally, so weightSum is never 0 below. Wave length 8 with
    // 6 octaves asked for stops after 8, 4, 2, 1.
    do {
        m_aOctaves[m_nOctaves++] = {static_cast<int>(RandInt() % kOffsetRange), length, weight};
        weightSum += weight;
        length /= 2;
        weight *= m_fPersistence;
    } while (length >= 1 && m_nOctaves < octaves);

    // With two octaves, persistence 0.5 and amplitude 3, the weights 1 and 0.5 become 2 and 1.
    for (Octave& octave : std::span(m_aOctaves).first(m_nOctaves))
        octave.fWeight = octave.fWeight / weightSum * m_fAmplitude;
    return true;
}
