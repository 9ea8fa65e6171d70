/*
 * Makes test sounds from functions of time, and measures signals. The makers share Render, which
 * samples a function at the shape's rate and writes each value to all channels; ChannelOf turns
 * one channel into the floats that the measuring functions take.
 */
#include "support/sound/TestSounds.h"

#include "support/SourceTree.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <numeric>

namespace {

double Sine(double cycles)
{
    return std::sin(2 * std::numbers::pi * cycles);
}

template <class Wave>
PcmSound Render(double seconds, const SoundShape& shape, Wave valueAt)
{
    PcmSound sound{shape.channels, shape.sampleRate};
    const long frames = std::lround(seconds * shape.sampleRate);
    sound.samples.reserve(frames * shape.channels);
    for (long frame = 0; frame < frames; ++frame) {
        const double value = shape.amplitude * valueAt(static_cast<double>(frame) / shape.sampleRate);
        // Amplitude times wave must stay within -1 to 1 for 16 bits to hold the sample.
        sound.samples.insert(sound.samples.end(), shape.channels,
                             static_cast<std::int16_t>(std::lround(32767 * value)));
    }
    return sound;
}

} // namespace

PcmSound Tone(double hertz, double seconds, const SoundShape& shape)
{
    return Render(seconds, shape, [=](double time) { return Sine(hertz * time); });
}

PcmSound Sweep(double seconds, const SoundShape& shape)
{
    // The pitch is the slope of the phase, 300 + 2000 * time / seconds, so it climbs from 300 to
    // 2300 Hz, not to 1300.
    return Render(seconds, shape, [=](double time) { return Sine((300 + 1000 * time / seconds) * time); });
}

PcmSound ClickTrack(double bpm, double seconds, const SoundShape& shape)
{
    constexpr double kFirstClick = 0.25;
    constexpr double kDecay = 0.02;
    return Render(seconds, shape, [=](double time) {
        // fmod keeps the sign of its first argument, so the time before the first click gives a
        // negative age and silence. At 120 bpm clicks start at 0.25 s, 0.75 s and so on.
        const double age = std::fmod(time - kFirstClick, 60 / bpm);
        return age < 0 || age > 12 * kDecay ? 0 : Sine(1000 * age) * std::exp(-age / kDecay);
    });
}

Bytes Mp3File(std::string_view name)
{
    std::ifstream file(std::string(SourceRoot()) + "/tests/sound/data/" + std::string(name), std::ios::binary);
    // A file that cannot be opened gives no bytes rather than an error.
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

Signal ChannelOf(const PcmSound& sound, int channel)
{
    Signal signal(sound.Frames());
    for (std::size_t frame = 0; frame < signal.size(); ++frame)
        signal[frame] = sound.samples[frame * sound.channels + channel] / 32768.0f;
    return signal;
}

double Rms(std::span<const float> signal)
{
    // The 0.0 makes the sum a double.
    const double energy = std::inner_product(signal.begin(), signal.end(), signal.begin(), 0.0);
    return std::sqrt(energy / static_cast<double>(signal.size()));
}

double Decibels(std::span<const float> signal, std::span<const float> reference)
{
    return 20 * std::log10(Rms(signal) / Rms(reference));
}

double PitchOf(std::span<const float> signal)
{
    int rises = 0;
    // Counts one rise a period: 440 rises in 44,100 samples are 440 Hz. A signal of n samples
    // resolves steps of 44,100 / n.
    for (std::size_t i = 1; i < signal.size(); ++i)
        rises += signal[i - 1] < 0 && signal[i] >= 0;
    return rises * 44'100.0 / static_cast<double>(signal.size());
}

double Deviation(std::span<const float> signal, std::span<const float> reference, std::size_t firstFrame)
{
    float largest = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float expected = firstFrame + i < reference.size() ? reference[firstFrame + i] : 0;
        largest = std::max(largest, std::abs(signal[i] - expected));
    }
    return largest;
}
