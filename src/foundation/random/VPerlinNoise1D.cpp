/*
 * Builds a ring of random three-channel samples and evaluates it as a weighted sum of interpolated
 * octaves. Init seeds the generator, draws the samples channel by channel and then the octave
 * offsets, so that order is part of what a seed reproduces. All octaves read the same ring, each
 * with its own offset and wave length.
 */
#include "foundation/random/VPerlinNoise1D.h"

bool VPerlinNoise1D::Init(int sampleCount, float amplitude, int waveLength, float persistence, int octaves,
                          std::uint32_t seed)
{
    m_aSamples.RemoveAll(false);
    SetSeed(seed);
    if (sampleCount <= 0 || !m_aSamples.SetSize(sampleCount))
        return false;

    for (int channel = 0; channel < kMaxChannels; ++channel)
        FillChannel(channel);
    if (InitParams(amplitude, waveLength, persistence, octaves))
        return true;
    // GetValue takes a filled ring as the sign of readiness, so the samples must go when the
    // octaves are refused.
    Release();
    return false;
}

void VPerlinNoise1D::Release()
{
    m_aSamples.RemoveAll();
}

V3DVECTOR3 VPerlinNoise1D::GetValue(float x) const
{
    V3DVECTOR3 sum;
    if (m_aSamples.IsEmpty() || !std::isfinite(x))
        return sum;
    for (const Octave& octave : GetOctaves()) {
        const V3DVECTOR3 value =
            Interpolate(x / static_cast<float>(octave.iWaveLength) + static_cast<float>(octave.iOffset));
        sum += (IsAbsolute() ? V3DVecAbs(value) : value) * octave.fWeight;
    }
    return sum;
}

void VPerlinNoise1D::GetValue(float x, float* values, int channels) const
{
    const V3DVECTOR3 value = GetValue(x);
    for (int channel = 0; channel < std::min(channels, kMaxChannels); ++channel)
        values[channel] = value[channel];
}

/// Draws the channel's samples, then smooths them in place, round the ring, with the weights 1/4, 1/2, 1/4.
void VPerlinNoise1D::FillChannel(int channel)
{
    for (V3DVECTOR3& sample : m_aSamples)
        sample[channel] = RandSample();

    const int last = m_aSamples.GetSize() - 1;
    // Both ends are saved before the loop overwrites them, so only unsmoothed values are mixed: a
    // ring of 0, 0, 1, 0 becomes 0, 0.25, 0.5, 0.25.
    const float first = m_aSamples[0][channel];
    float previous = m_aSamples[last][channel];
    for (int i = 0; i <= last; ++i) {
        const float current = m_aSamples[i][channel];
        const float next = i < last ? m_aSamples[i + 1][channel] : first;
        m_aSamples[i][channel] = 0.25f * previous + 0.5f * current + 0.25f * next;
        previous = current;
    }
}

/// The position is truncated toward zero, so below zero the line through two samples is extended backward.
V3DVECTOR3 VPerlinNoise1D::Interpolate(float position) const
{
    const int count = m_aSamples.GetSize();
    const float whole = std::trunc(position);
    // The remainder is taken before the cast, so positions beyond the range of int still wrap.
    // With 8 samples, -2.5 gives remainder -2, index 6 and fraction -0.5.
    const int remainder = static_cast<int>(std::fmod(static_cast<double>(whole), count));
    const int index = remainder < 0 ? remainder + count : remainder;
    return V3DLerp(m_aSamples[index], m_aSamples[(index + 1) % count], position - whole);
}
