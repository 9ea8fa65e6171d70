#include "platform/audio/StreamVoice.h"

#include "platform/audio/Device.h"
#include "platform/audio/OpenAL.h"

// A sound card's mixer runs beside this code and may run the source dry between any two calls. A source that has run
// dry is "stopped": it reports offset 0 and calls every buffer played, even one queued later. So it is emptied and
// rewound as soon as it is found in that state.
namespace audio {

StreamVoice::StreamVoice(std::shared_ptr<Device> device, const Format& format, std::size_t segmentFrames,
                         std::size_t segmentCount, std::function<void()> refill)
    : Voice(std::move(device), format), m_nSegmentFrames(segmentFrames), m_refill(std::move(refill)),
      m_aBuffers(segmentCount)
{
    const Device::Lock lock(GetDevice());
    alGenBuffers(static_cast<ALsizei>(m_aBuffers.size()), m_aBuffers.data());
}

StreamVoice::~StreamVoice()
{
    const Device::Lock lock(GetDevice());
    ReturnSource();
    alDeleteBuffers(static_cast<ALsizei>(m_aBuffers.size()), m_aBuffers.data());
}

bool StreamVoice::HasRoom()
{
    const Device::Lock lock(GetDevice());
    RetirePlayedSegments();
    return Waiting() < m_aBuffers.size();
}

bool StreamVoice::Queue(std::span<const std::uint8_t> segment)
{
    const Device::Lock lock(GetDevice());
    const ALuint buffer = m_aBuffers[m_uQueued % m_aBuffers.size()];
    if (segment.size() != m_nSegmentFrames * GetFormat().FrameBytes() || !HasRoom() || !TakeSource()
        || !Upload(buffer, segment))
        return false;

    alSourceQueueBuffers(Source(), 1, &buffer);
    ++m_uQueued;
    if (QuerySource(AL_SOURCE_STATE) == AL_STOPPED) {
        RetireSegments(Waiting() - 1);
        alSourceRewind(Source());
    }
    if (m_bRunning && QuerySource(AL_SOURCE_STATE) == AL_INITIAL)
        alSourcePlay(Source());
    return true;
}

void StreamVoice::Play()
{
    const Device::Lock lock(GetDevice());
    if (m_bRunning)
        return;
    m_bRunning = true;
    RetirePlayedSegments();
    if (Waiting() > 0)
        alSourcePlay(Source());
}

void StreamVoice::Pause()
{
    const Device::Lock lock(GetDevice());
    m_bRunning = false;
    if (Source() != 0)
        alSourcePause(Source());
}

void StreamVoice::Stop()
{
    const Device::Lock lock(GetDevice());
    ReturnSource();
    m_bRunning = false;
    m_uQueued = m_uRetired = 0;
}

std::uint64_t StreamVoice::FramesPlayed()
{
    const Device::Lock lock(GetDevice());
    // The offset counts from the head of the queue. It is read first, so the state tells whether it was valid.
    const auto offset = static_cast<std::uint64_t>(QuerySource(AL_SAMPLE_OFFSET));
    if (QuerySource(AL_SOURCE_STATE) == AL_STOPPED)
        return m_uQueued * m_nSegmentFrames;
    return m_uRetired * m_nSegmentFrames + offset;
}

bool StreamVoice::IsDrained()
{
    const Device::Lock lock(GetDevice());
    RetirePlayedSegments();
    return Waiting() == 0;
}

void StreamVoice::RetirePlayedSegments()
{
    if (QuerySource(AL_SOURCE_STATE) == AL_STOPPED) {
        RetireSegments(Waiting());
        alSourceRewind(Source());
    } else {
        RetireSegments(static_cast<std::size_t>(QuerySource(AL_BUFFERS_PROCESSED)));
    }
}

void StreamVoice::RetireSegments(std::size_t count)
{
    for (; count > 0; --count, ++m_uRetired) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(Source(), 1, &buffer);
    }
}

} // namespace audio
