/*
 * Keeps a voice's volume, rate and placement, and copies them to an OpenAL source whenever the
 * voice holds one. The setters store the value first and then apply it, which does nothing without
 * a source; TakeSource applies everything again, so a change made between two plays is not lost.
 * All access to the source happens under the device's lock, which the setters and IsPlaying take
 * themselves and the protected methods expect to be held.
 */
#include "platform/audio/Voice.h"

#include "platform/audio/Device.h"
#include "platform/audio/OpenAL.h"

#include <utility>

namespace audio {
namespace {

// Turns hundredths of a decibel into an amplitude factor: -2000 gives 0.1 and -600 about 0.5.
// Values above 0 count as 0, and kSilence gives exactly 0 instead of a faint remainder.
float ToGain(int volume)
{
    constexpr float kVolumePerDecade = 2000;
    return volume <= kSilence ? 0 : std::pow(10.0f, static_cast<float>(std::min(volume, 0)) / kVolumePerDecade);
}

ALenum ToBufferFormat(const Format& format)
{
    if (format.channels == 1)
        return format.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return format.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

bool IsValid(const Placement& placement)
{
    return AreFinite({placement.position, placement.velocity, placement.coneOrientation})
           && AreFiniteAndNotNegative({placement.minDistance, placement.maxDistance})
           && std::max(placement.insideConeAngle, placement.outsideConeAngle) <= Placement::kFullCircle;
}

} // namespace

Voice::Voice(std::shared_ptr<Device> device, const Format& format)
    : m_pDevice(std::move(device)), m_format(format), m_iFrequency(format.sampleRate)
{
}

void Voice::SetVolume(int volume)
{
    const Device::Lock lock(*m_pDevice);
    m_iVolume = volume;
    ApplySettings();
}

void Voice::SetFrequency(int frequency)
{
    const Device::Lock lock(*m_pDevice);
    m_iFrequency = frequency;
    // The rate reaches OpenAL as a pitch relative to the format's own: 44100 for a sound of 22050
    // plays it at 2.0, an octave higher.
    ApplySettings();
}

bool Voice::SetPlacement(const Placement& placement)
{
    if (!IsValid(placement))
        return false;
    const Device::Lock lock(*m_pDevice);
    m_placement = placement;
    ApplyPlacement();
    return true;
}

bool Voice::IsPlaying() const
{
    const Device::Lock lock(*m_pDevice);
    return QuerySource(AL_SOURCE_STATE) == AL_PLAYING;
}

bool Voice::TakeSource()
{
    if (m_uSource != 0)
        return true;
    m_uSource = m_pDevice->TakeSource(*this);
    if (m_uSource == 0)
        return false;

    // Stereo goes to the two speakers as it is, not by way of two virtual ones.
    alSourcei(m_uSource, AL_DIRECT_CHANNELS_SOFT, m_format.channels > 1);
    // The source may have served another voice, so every setting is written before it plays.
    ApplySettings();
    ApplyPlacement();
    return true;
}

void Voice::ReturnSource()
{
    // The member is cleared before the device gets the source, so a second call finds 0 and does
    // nothing.
    if (m_uSource != 0)
        m_pDevice->ReturnSource(*this, std::exchange(m_uSource, 0));
}

int Voice::QuerySource(int property) const
{
    ALint value = 0;
    if (m_uSource != 0)
        alGetSourcei(m_uSource, property, &value);
    return value;
}

bool Voice::Upload(unsigned buffer, std::span<const std::uint8_t> pcm) const
{
    // Clears any error left by earlier calls, so that the result speaks for this upload alone.
    const ErrorCheck check;
    alBufferData(buffer, ToBufferFormat(m_format), pcm.data(), static_cast<ALsizei>(pcm.size()), m_format.sampleRate);
    return check.Passed();
}

void Voice::ApplySettings() const
{
    if (m_uSource == 0)
        return;
    alSourcef(m_uSource, AL_GAIN, ToGain(m_iVolume));
    alSourcef(m_uSource, AL_PITCH, static_cast<float>(m_iFrequency) / static_cast<float>(m_format.sampleRate));
}

void Voice::ApplyPlacement() const
{
    if (m_uSource == 0)
        return;

    // A sound without a place sits on the listener's head.
    const Placement& placement =
        m_placement.mode == PlacementMode::Disabled ? Placement{.mode = PlacementMode::HeadRelative} : m_placement;
    alSourcei(m_uSource, AL_SOURCE_RELATIVE, placement.mode == PlacementMode::HeadRelative);
    alSourcefv(m_uSource, AL_POSITION, ToRightHanded(placement.position).data());
    alSourcefv(m_uSource, AL_VELOCITY, ToRightHanded(placement.velocity).data());
    alSourcefv(m_uSource, AL_DIRECTION, ToRightHanded(placement.coneOrientation).data());
    alSourcef(m_uSource, AL_CONE_INNER_ANGLE, static_cast<float>(placement.insideConeAngle));
    alSourcef(m_uSource, AL_CONE_OUTER_ANGLE, static_cast<float>(placement.outsideConeAngle));
    alSourcef(m_uSource, AL_CONE_OUTER_GAIN, ToGain(placement.coneOutsideVolume));
    alSourcef(m_uSource, AL_REFERENCE_DISTANCE, placement.minDistance);
    alSourcef(m_uSource, AL_MAX_DISTANCE, placement.maxDistance);
    // The roll-off belongs to the listener, but OpenAL keeps it in each source, so a new factor
    // reaches this one only when this method runs again.
    alSourcef(m_uSource, AL_ROLLOFF_FACTOR, m_pDevice->m_listener.rolloffFactor);
}

} // namespace audio
