#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// Measures a song's tempo and the time of its first beat, from a coarse envelope of its loudness.
class CHLBeatAnalyzer {
public:
    /// The BPM when no beat was found.
    static constexpr float kNoTempo = 1;

    /// Takes interleaved samples, and makes no copy of them. False only unless there are 1 or 2 channels.
    bool Analyze(const std::int16_t* pSamples, int frameCount, int channels, int sampleRate);
    /// The same for PCM as a stream decodes it, of 8 or 16 bits.
    bool Analyze(std::span<const std::uint8_t> pcm, int bitsPerSample, int channels, int sampleRate);
    void Release();

    /// False for a song too short to measure (about 23 s of stereo at 44.1 kHz), whose results are 0.
    bool WasMeasured() const { return m_fBPM != 0; }
    /// False as well when the search found no beat; the offset then means nothing.
    bool FoundTempo() const { return m_fBPM > kNoTempo; }

    /// 90 to 180, or kNoTempo.
    float GetBPM() const { return m_fBPM; }
    /// The time of the first beat in seconds.
    float GetBeatOffset() const { return m_fBeatOffset; }
    /// The mean magnitude of every 2048 samples.
    const std::vector<int>& GetEnvelope() const { return m_aEnvelope; }

private:
    template <class SampleAt>
    bool AnalyzeSamples(std::size_t sampleCount, int channels, int sampleRate, SampleAt sampleAt);
    void DetectBeat();

    std::vector<int> m_aEnvelope;
    int m_iChannels = 0;
    int m_iSampleRate = 0;
    float m_fBPM = 0;
    float m_fBeatOffset = 0;
};
