#pragma once

#include <array>
#include <cstdint>
#include <span>

/// The octaves of a value noise, and its own Park-Miller generator, so that a seed always gives the same noise.
class VPerlinNoiseBase {
public:
    static constexpr int kMaxOctaves = 16;

    struct Octave {
        int iOffset = 0; ///< in samples
        int iWaveLength = 0;
        float fWeight = 0.0f;
    };

    /// Whether each octave counts with its absolute value, which it does at first.
    void SetAbsolute(bool absolute) { m_bAbsolute = absolute; }
    bool IsAbsolute() const { return m_bAbsolute; }

    /// A seed of 0 stays 0.
    void SetSeed(std::uint32_t seed) { m_dwSeed = seed; }
    std::uint32_t RandInt();

    /// From -1 to 1 in steps of 0.001.
    float RandSample();

    /// Each octave has half the wave length of the last, as long as that is at least 1, and `persistence` times its
    /// weight; the weights add up to the amplitude. Signs are dropped, and there is always one octave.
    /// False, with nothing changed, for more than kMaxOctaves or a wave length of 0.
    bool InitParams(float amplitude, int waveLength, float persistence, int octaves);

    float GetAmplitude() const { return m_fAmplitude; }
    float GetPersistence() const { return m_fPersistence; }
    int GetWaveLength() const { return m_aOctaves.front().iWaveLength; }
    std::span<const Octave> GetOctaves() const { return std::span(m_aOctaves).first(m_nOctaves); }

private:
    bool m_bAbsolute = true;
    std::uint32_t m_dwSeed = 0;
    float m_fAmplitude = 0.0f;
    float m_fPersistence = 0.0f;
    int m_nOctaves = 0;
    std::array<Octave, kMaxOctaves> m_aOctaves;
};
