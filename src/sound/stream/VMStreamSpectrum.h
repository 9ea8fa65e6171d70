#pragma once

#include "platform/audio/Format.h"
#include "sound/stream/VMFFTUtility.h"

#include <array>

/// The spectrum of each segment of a stream, worked out when the segment is decoded and asked for when it is heard.
class VMStreamSpectrum {
public:
    static constexpr int kSize = 1024;

    explicit VMStreamSpectrum(std::size_t segmentCount);

    /// Analyses the segment's first 1024 frames. A shorter segment is preceded by the end of those before it.
    void Capture(std::size_t segment, std::span<const std::uint8_t> pcm, const audio::Format& format);

    float GetValue(std::size_t segment, float frequency, std::uint32_t sampleRate) const;

private:
    using Values = std::array<float, kSize>;

    VMFFTUtility m_fft;
    Values m_window{};
    std::vector<Values> m_aSpectra;
};
