#pragma once

#include "platform/audio/Voice.h"

#include <functional>
#include <vector>

namespace audio {

/// A sound that is handed over while it plays, in segments of one size. When it runs dry it waits, and goes on with
/// the next segment that it is given.
class StreamVoice final : public Voice {
public:
    /// A sound card plays by itself, and the owner must poll HasRoom. A silent device may mix a long stretch in one
    /// go, and calls `refill` along the way, under its lock and on any thread. The format must be playable.
    StreamVoice(std::shared_ptr<Device> device, const Format& format, std::size_t segmentFrames,
                std::size_t segmentCount, std::function<void()> refill);
    ~StreamVoice() override;

    bool HasRoom();
    /// Appends one whole segment. False when there is no room, or the mixer has no source left.
    bool Queue(std::span<const std::uint8_t> segment);

    void Play();
    void Pause();
    /// Drops what is queued and starts counting anew.
    void Stop();

    /// The frames played since Stop. It never goes back.
    std::uint64_t FramesPlayed();
    /// Whether all that was queued has been played.
    bool IsDrained();

private:
    void OnMixed() override { m_refill(); }

    void RetirePlayedSegments();
    void RetireSegments(std::size_t count);
    std::size_t Waiting() const { return static_cast<std::size_t>(m_uQueued - m_uRetired); }

    std::size_t m_nSegmentFrames;
    std::function<void()> m_refill;
    std::vector<unsigned> m_aBuffers; ///< used in turn
    std::uint64_t m_uQueued = 0;      ///< segments since Stop
    std::uint64_t m_uRetired = 0;
    bool m_bRunning = false;
};

} // namespace audio
