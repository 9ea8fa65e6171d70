/*
 * Accepts or refuses the format and length that a reader finds; a refusal leaves the stored ones
 * unchanged.
 */
#include "sound/reader/VMSoundReader.h"

#include <limits>

bool VMSoundReader::Describe(const VMWaveFormat& format, std::int64_t totalFrames)
{
    // Dividing the limit avoids an overflow in the test: at 4 bytes a frame, 536,870,911 frames
    // are the most.
    if (format.blockAlign == 0 || format.samplesPerSecond == 0 || totalFrames < 0
        || totalFrames > std::numeric_limits<int>::max() / format.blockAlign)
        return false;
    m_format = format;
    m_iTotalFrames = static_cast<int>(totalFrames);
    return true;
}
