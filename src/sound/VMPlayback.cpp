#include "sound/VMPlayback.h"

#include "platform/audio/Format.h"

#include <algorithm>

int VMVolumeToAttenuation(int percent)
{
    constexpr int kRange = 3000;
    return percent <= 0 ? audio::kSilence : percent * kRange / kVMFullVolume - kRange;
}

int VMSpeedToFrequency(float ratio, std::uint32_t samplesPerSecond)
{
    constexpr float kSlowest = 100;
    constexpr float kFastest = 100'000;
    if (ratio == 1)
        return static_cast<int>(samplesPerSecond);

    // A frequency has no sign: one below zero counts as a very high one.
    const float frequency = static_cast<float>(samplesPerSecond) * ratio;
    return static_cast<int>(frequency >= 0 ? std::clamp(frequency, kSlowest, kFastest) : kFastest);
}
