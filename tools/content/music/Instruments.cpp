/*
 * Computes each instrument sample by sample from sines, smoothed sawtooths and noise. An
 * instrument hands Render a function of time, and Render calls it for each sample and shapes the
 * start and end. Filters, noise and running phases live in the instrument's call and are captured
 * by reference, so each sound starts afresh.
 */
#include "content/music/Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Twelve steps double the frequency: pitch 57 gives 440 / 2 = 220.
double Frequency(int pitch)
{
    constexpr int kConcertA = 69;
    return 440 * std::exp2((pitch - kConcertA) / 12.0);
}

double Sine(double cycles)
{
    return std::sin(kTurn * cycles);
}

/// A sawtooth whose jump is smoothed over one sample, which keeps it from aliasing.
double Saw(double frequency, double time)
{
    const double step = frequency / kMixRate;
    const double phase = frequency * time - std::floor(frequency * time);
    // Counted in samples from the jump. At phase 0 the smoothing is 1 and the result -1 + 1 = 0,
    // midway between the two ends.
    const double distance = std::min(phase, 1 - phase) / step;
    const double smoothing = distance < 1 ? (1 - distance) * (1 - distance) : 0;
    return 2 * phase - 1 + (phase < 0.5 ? smoothing : -smoothing);
}

double Decay(double time, double halfLife)
{
    return std::exp2(-time / halfLife);
}

// The engine keeps its default seed, so each new Noise repeats the same sequence.
class Noise {
public:
    double Next() { return 2.0 * m_engine() / std::minstd_rand::max() - 1; }

private:
    std::minstd_rand m_engine;
};

/// Two poles, with a cut-off that may move from sample to sample.
class LowPass {
public:
    double Filter(double input, double cutoff)
    {
        // The part of the way to the input that one sample covers. It stays between 0 and 1 for a
        // positive cut-off, which keeps the filter stable.
        const double share = 1 - std::exp(-kTurn * cutoff / kMixRate);
        m_fFirst += share * (input - m_fFirst);
        m_fSecond += share * (m_fFirst - m_fSecond);
        return m_fSecond;
    }

private:
    double m_fFirst = 0;
    double m_fSecond = 0;
};

/// Seconds over which a sound comes in and goes out, so that it never clicks.
struct Edges {
    double attack = 0.001;
    double release = 0.01;
};

// Calls `wave` once for each sample in rising order, which waves with a filter or a running phase
// rely on.
template <class Wave>
Samples Render(double seconds, Edges edges, Wave wave)
{
    Samples sound(static_cast<std::size_t>(seconds * kMixRate));
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double time = static_cast<double>(i) / kMixRate;
        // The lowest of the rising edge, the falling edge and full level wins, so the sound starts
        // from 0.
        const double level = std::min({time / edges.attack, (seconds - time) / edges.release, 1.0});
        sound[i] = static_cast<float>(wave(time) * level);
    }
    return sound;
}

} // namespace

Samples Kick()
{
    double cycles = 0;
    return Render(0.3, {}, [&](double time) {
        // The pitch falls from 198 Hz towards 48, so the phase is summed up step by step;
        // frequency times time would bend it wrongly.
        cycles += (48 + 150 * Decay(time, 0.016)) / kMixRate;
        return Sine(cycles) * Decay(time, 0.07);
    });
}

Samples Clap()
{
    Noise noise;
    LowPass top;
    LowPass bottom;
    return Render(0.25, {}, [&](double time) {
        const double hiss = noise.Next();
        // What passes below 6000 Hz less what passes below 1200 leaves the band between. Each
        // filter keeps its own state, so one cannot serve for both.
        const double band = top.Filter(hiss, 6000) - bottom.Filter(hiss, 1200);
        return 1.6 * band * Decay(time, 0.035) + 0.4 * Sine(190 * time) * Decay(time, 0.02);
    });
}

Samples Cymbal(double seconds)
{
    Noise noise;
    LowPass bottom;
    return Render(seconds, {}, [&](double time) {
        const double hiss = noise.Next();
        // Taking away the low part leaves the hiss above 9000 Hz. The level halves six times over
        // the length, so short cymbals tick and long ones ring.
        return (hiss - bottom.Filter(hiss, 9000)) * Decay(time, seconds / 6);
    });
}

Samples BassNote(int pitch, double seconds)
{
    const double frequency = Frequency(pitch);
    LowPass filter;
    return Render(seconds, {.attack = 0.004, .release = 0.03}, [&](double time) {
        // The cut-off drops from 1760 Hz towards 260, which gives the note a bright start.
        const double growl = filter.Filter(Saw(frequency, time), 260 + 1500 * Decay(time, 0.04));
        return 0.7 * growl + 0.5 * Sine(frequency * time);
    });
}

Samples PadNote(int pitch, double seconds)
{
    const double frequency = Frequency(pitch);
    LowPass filter;
    return Render(seconds, {.attack = 0.12, .release = 0.25}, [&](double time) {
        // The two saws drift against each other: at 220 Hz they lie 1.54 Hz apart, which is heard
        // as a slow swell.
        return filter.Filter(Saw(frequency * 0.997, time) + Saw(frequency * 1.004, time), 1500) / 2;
    });
}

Samples LeadNote(int pitch, double seconds)
{
    const double frequency = Frequency(pitch);
    LowPass filter;
    return Render(seconds, {.attack = 0.005, .release = 0.05}, [&](double time) {
        const double body = 0.6 * (Saw(frequency * 0.998, time) + Saw(frequency * 1.002, time));
        const double tone = filter.Filter(body, 1800 + 4500 * Decay(time, 0.08)) + 0.5 * Sine(frequency * time);
        return tone * (0.45 + 0.55 * Decay(time, 0.12));
    });
}

Samples BellNote(int pitch, double seconds)
{
    const double frequency = Frequency(pitch);
    return Render(seconds, {}, [&](double time) {
        // Bends the phase of the main tone rather than adding to it, and dies away sooner, so only
        // the stroke sounds metallic.
        const double shimmer = 0.25 * Sine(3 * frequency * time) * Decay(time, 0.05);
        return Sine(frequency * time + shimmer) * Decay(time, seconds / 5);
    });
}
