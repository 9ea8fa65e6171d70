/*
 * Builds PCM format records, and turns those that the mixer can play into its own type.
 */
#include "sound/VMWaveFormat.h"

#include <climits>

VMWaveFormat VMWaveFormat::Pcm(int channels, int samplesPerSecond, int bitsPerSample)
{
    VMWaveFormat format;
    format.formatTag = kTagPcm;
    format.channels = static_cast<std::uint16_t>(channels);
    format.samplesPerSecond = static_cast<std::uint32_t>(samplesPerSecond);
    format.bitsPerSample = static_cast<std::uint16_t>(bitsPerSample);
    // For 16-bit stereo 2 * 16 / 8 = 4 bytes, which at 44100 Hz makes 176400 bytes a second.
    format.blockAlign = static_cast<std::uint16_t>(channels * bitsPerSample / CHAR_BIT);
    format.bytesPerSecond = format.samplesPerSecond * format.blockAlign;
    return format;
}

std::optional<audio::Format> VMWaveFormat::ToPlayable() const
{
    const audio::Format format{channels, static_cast<int>(samplesPerSecond), bitsPerSample};
    // Buffer sizes are computed from blockAlign, so it must match the mixer's frame size.
    if (formatTag != kTagPcm || !format.IsPlayable() || blockAlign != format.FrameBytes())
        return std::nullopt;
    return format;
}
