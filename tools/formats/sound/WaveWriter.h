#pragma once

#include "formats/sound/PcmSound.h"

/// The bytes of a wave file with the usual 44-byte header, at 16 or 8 bits.
std::vector<std::uint8_t> EncodeWave(const PcmSound& sound, int bitsPerSample = 16);
