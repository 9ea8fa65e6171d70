/*
 * Adds mono sounds to an interleaved stereo buffer of floats, which may go beyond 1 until Master
 * squeezes them into 16 bits.
 */
#include "content/music/Mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// Leaves room for the overshoot of a lossy encoder.
constexpr float kPeakSample = 29000;

} // namespace

Mix::Mix(double seconds) : m_aInterleaved(static_cast<std::size_t>(seconds * kMixRate) * kChannels) {}

void Mix::Add(std::span<const float> sound, double startSeconds, float gain, float pan)
{
    // Keeps the power equal at any pan: the middle gives both sides 0.707, and -1 gives the right
    // side nothing.
    const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
    const float left = gain * std::cos(angle);
    const float right = gain * std::sin(angle);

    auto at = static_cast<std::size_t>(std::lround(startSeconds * kMixRate)) * kChannels;
    for (const float sample : sound) {
        // The buffer holds whole frames, so room for the left sample means room for the right.
        if (at >= m_aInterleaved.size())
            break;
        m_aInterleaved[at++] += sample * left;
        m_aInterleaved[at++] += sample * right;
    }
}

std::vector<std::int16_t> Mix::Master() const
{
    float peak = 0;
    for (const float sample : m_aInterleaved)
        peak = std::max(peak, std::abs(sample));
    // The loudest sample lands on kPeakSample. A silent track gets 0, which avoids a division by
    // zero.
    const float scale = peak > 0 ? kPeakSample / std::tanh(peak) : 0;

    std::vector<std::int16_t> frames(m_aInterleaved.size());
    std::ranges::transform(m_aInterleaved, frames.begin(),
                           [scale](float sample) { return static_cast<std::int16_t>(std::tanh(sample) * scale); });
    return frames;
}
