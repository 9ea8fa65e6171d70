/*
 * Builds a wave file: the RIFF header through a BinaryWriter, then the samples byte by byte. The
 * sizes are worked out beforehand, because the header precedes the data.
 */
#include "formats/sound/WaveWriter.h"

#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"
#include "sound/VMWaveFormat.h"

std::vector<std::uint8_t> EncodeWave(const PcmSound& sound, int bitsPerSample)
{
    constexpr std::uint32_t kFormatSize = 16;
    constexpr std::uint32_t kHeaderAfterRiffSize = 36;
    const VMWaveFormat format = VMWaveFormat::Pcm(sound.channels, sound.sampleRate, bitsPerSample);
    const auto dataSize = static_cast<std::uint32_t>(sound.Frames() * format.blockAlign);

    VMemFile header;
    BinaryWriter writer(header);
    writer.Signature("RIFF");
    // The RIFF size counts the padding byte, the data size does not: 3 bytes of data give 36 + 3 +
    // 1 = 40 here.
    writer.Write(kHeaderAfterRiffSize + dataSize + dataSize % 2);
    writer.Signature("WAVEfmt ");
    writer.Write(kFormatSize, format.formatTag, format.channels, format.samplesPerSecond, format.bytesPerSecond,
                 format.blockAlign, format.bitsPerSample);
    writer.Signature("data");
    writer.Write(dataSize);

    std::vector<std::uint8_t> bytes(header.GetBytes().begin(), header.GetBytes().end());
    const std::uint8_t silence = audio::Format{.bitsPerSample = bitsPerSample}.SilentByte();
    for (const std::int16_t sample : sound.samples) {
        // At 16 bits the low byte goes first. At 8 bits the high byte alone is kept, shifted by
        // the silent byte.
        if (bitsPerSample == 16)
            bytes.push_back(static_cast<std::uint8_t>(sample));
        bytes.push_back(static_cast<std::uint8_t>((sample >> 8) + silence));
    }
    bytes.resize(bytes.size() + dataSize % 2);
    return bytes;
}
