#pragma once

#include <cstdint>
#include <vector>

/// A whole sound in memory, for the writers of sound files.
struct PcmSound {
    int channels = 2;
    int sampleRate = 44'100;
    std::vector<std::int16_t> samples = {}; ///< interleaved

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};
