#pragma once

#include "platform/audio/Voice.h"

namespace audio {

/// A sound that is held whole.
class StaticVoice final : public Voice {
public:
    enum class Kind {
        Flat,
        Placed, ///< mixed down to mono, and at first at the default placement
    };

    /// The format must be playable.
    StaticVoice(std::shared_ptr<Device> device, const Format& format, Kind kind);
    ~StaticVoice() override;

    /// Stops the voice and gives it its sound, in the format that it was made with.
    bool SetData(std::span<const std::uint8_t> pcm);

    /// False when the mixer has no source left.
    bool Play(bool loop, std::size_t firstFrame = 0);
    void Stop();

    /// The frame that is being played; 0 when none is.
    std::size_t Position() const;

private:
    void OnSourceWanted() override;

    bool m_bMixDown;
    unsigned m_uBuffer = 0;
};

} // namespace audio
