#pragma once

#include "platform/audio/Format.h"

#include <cstdint>
#include <optional>

/// The format of a sound, as a wave file states it.
struct VMWaveFormat {
    static constexpr std::uint16_t kTagPcm = 1;

    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t blockAlign = 0; ///< the bytes of one sample frame
    std::uint16_t bitsPerSample = 0;

    static VMWaveFormat Pcm(int channels, int samplesPerSecond, int bitsPerSample);

    /// The same format for the mixer; nothing unless it is 8- or 16-bit PCM, mono or stereo.
    std::optional<audio::Format> ToPlayable() const;

    bool operator==(const VMWaveFormat&) const = default;
};
