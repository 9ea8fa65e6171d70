#pragma once

#include <cstdint>
#include <span>
#include <vector>

inline constexpr int kMixRate = 44100;

/// One channel of sound at kMixRate, nominally within -1 to 1.
using Samples = std::vector<float>;

/// A stereo track onto which sounds are laid.
class Mix {
public:
    static constexpr int kChannels = 2;

    explicit Mix(double seconds);

    /// `pan` runs from -1, left, to 1, right. What reaches past the end of the track is dropped.
    void Add(std::span<const float> sound, double startSeconds, float gain, float pan = 0);

    /// Interleaved 16-bit frames, with the peaks rounded off and the loudest just under full scale.
    std::vector<std::int16_t> Master() const;

private:
    std::vector<float> m_aInterleaved;
};
