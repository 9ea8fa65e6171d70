#pragma once

#include <cstddef>
#include <cstdint>

namespace audio {

/// Interleaved PCM: unsigned at 8 bits, signed and little-endian at 16.
struct Format {
    static constexpr int kMinSampleRate = 100;
    static constexpr int kMaxSampleRate = 200'000;

    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;

    constexpr bool IsPlayable() const
    {
        return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16)
               && sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate;
    }

    constexpr std::size_t SampleBytes() const { return bitsPerSample == 8 ? 1 : 2; }
    constexpr std::size_t FrameBytes() const { return SampleBytes() * static_cast<std::size_t>(channels); }

    /// The byte that silence consists of.
    constexpr std::uint8_t SilentByte() const { return bitsPerSample == 8 ? 0x80 : 0; }

    /// One sample as a signed number: -128 to 127 at 8 bits.
    constexpr int ReadSample(const std::uint8_t* sample) const
    {
        return bitsPerSample == 8 ? sample[0] - SilentByte() : static_cast<std::int16_t>(sample[0] | sample[1] << 8);
    }
};

/// Volumes are in hundredths of a decibel, from 0 down to this, which is silence.
inline constexpr int kSilence = -10'000;

} // namespace audio
