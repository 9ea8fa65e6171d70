#pragma once

#include "formats/sound/PcmSound.h"

struct OggOptions {
    float quality = 0.4f; ///< -0.1 to 1
    int serialNumber = 1; ///< fixed, where encoders draw one at random
};

/// The bytes of an Ogg Vorbis file, the same on every run. Empty when the encoder does not take the format.
std::vector<std::uint8_t> EncodeOgg(const PcmSound& sound, const OggOptions& options = {});
