/*
 * Keeps a whole sound in one OpenAL buffer and plays it through a source borrowed from the device.
 * SetData, Play, Stop and the destructor give the source back first, because OpenAL refuses to
 * refill or delete a buffer that a source still holds. A sound that has ended keeps its source
 * until one of these calls, or OnSourceWanted, takes it away.
 */
#include "platform/audio/StaticVoice.h"

#include "platform/audio/Device.h"
#include "platform/audio/OpenAL.h"

namespace audio {
namespace {

Format Mono(Format format)
{
    format.channels = 1;
    return format;
}

// Averages the two samples of each frame and drops an incomplete last frame. At 8 bits, 0x90 and
// 0x80 read as 16 and 0, and their mean 8 is stored as 0x88; at 16 bits the low byte goes first.
std::vector<std::uint8_t> MixDown(std::span<const std::uint8_t> stereo, const Format& mono)
{
    const std::size_t sampleBytes = mono.SampleBytes();
    std::vector<std::uint8_t> mixed;
    mixed.reserve(stereo.size() / 2);
    for (std::size_t at = 0; at + 2 * sampleBytes <= stereo.size(); at += 2 * sampleBytes) {
        const int mean = (mono.ReadSample(&stereo[at]) + mono.ReadSample(&stereo[at + sampleBytes])) / 2;
        mixed.push_back(static_cast<std::uint8_t>(mean + mono.SilentByte()));
        if (sampleBytes == 2)
            mixed.push_back(static_cast<std::uint8_t>(mean >> 8));
    }
    return mixed;
}

} // namespace

StaticVoice::StaticVoice(std::shared_ptr<Device> device, const Format& format, Kind kind)
    : Voice(std::move(device), kind == Kind::Placed ? Mono(format) : format),
      m_bMixDown(format.channels != GetFormat().channels)
{
    const Device::Lock lock(GetDevice());
    alGenBuffers(1, &m_uBuffer);
    if (kind == Kind::Placed)
        SetPlacement({});
}

StaticVoice::~StaticVoice()
{
    const Device::Lock lock(GetDevice());
    ReturnSource();
    alDeleteBuffers(1, &m_uBuffer);
}

bool StaticVoice::SetData(std::span<const std::uint8_t> pcm)
{
    std::vector<std::uint8_t> mixed;
    if (m_bMixDown) {
        mixed = MixDown(pcm, GetFormat());
        pcm = mixed;
    }
    const Device::Lock lock(GetDevice());
    ReturnSource();
    return Upload(m_uBuffer, pcm);
}

bool StaticVoice::Play(bool loop, std::size_t firstFrame)
{
    const Device::Lock lock(GetDevice());
    ReturnSource();
    if (!TakeSource())
        return false;
    alSourcei(Source(), AL_BUFFER, static_cast<ALint>(m_uBuffer));
    alSourcei(Source(), AL_LOOPING, loop);
    if (firstFrame != 0)
        alSourcei(Source(), AL_SAMPLE_OFFSET, static_cast<ALint>(firstFrame));
    alSourcePlay(Source());
    return true;
}

void StaticVoice::Stop()
{
    const Device::Lock lock(GetDevice());
    ReturnSource();
}

std::size_t StaticVoice::Position() const
{
    const Device::Lock lock(GetDevice());
    return static_cast<std::size_t>(QuerySource(AL_SAMPLE_OFFSET));
}

void StaticVoice::OnSourceWanted()
{
    // A voice that still sounds keeps its source; one that has run to its end gives it up.
    if (!IsPlaying())
        ReturnSource();
}

} // namespace audio
