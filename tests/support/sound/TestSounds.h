#pragma once

#include "formats/sound/OggWriter.h"
#include "formats/sound/WaveWriter.h"
#include "support/foundation/Bytes.h"

// Sounds for tests, the same in every channel: `folder.Write("a.ogg", EncodeOgg(Tone(440, 1.0)));`

struct SoundShape {
    int channels = 2;
    int sampleRate = 44'100;
    double amplitude = 0.5;
};

PcmSound Tone(double hertz, double seconds, const SoundShape& shape = {});

/// A tone that keeps rising, so that no stretch of it is like another.
PcmSound Sweep(double seconds, const SoundShape& shape = {});

/// Bursts of 1 kHz with a decay constant of 20 ms, the first at 0.25 s.
PcmSound ClickTrack(double bpm, double seconds, const SoundShape& shape = {});

/// An MP3 file of `tests/sound/data`: "sweep.mp3" (1 s, stereo, 44100 Hz, varying bit rate) or "tone.mp3" (1 kHz,
/// 0.3 s, mono, 22050 Hz, with a tag at its end).
Bytes Mp3File(std::string_view name);

/// The samples of one channel, from -1 to 1.
using Signal = std::vector<float>;

Signal ChannelOf(const PcmSound& sound, int channel = 0);
double Rms(std::span<const float> signal);
/// How much louder the first is, in decibels.
double Decibels(std::span<const float> signal, std::span<const float> reference);
/// The frequency of a plain tone at 44100 Hz, from its zero crossings.
double PitchOf(std::span<const float> signal);
/// The largest difference between the signal and the reference from a frame on. The reference ends in silence.
double Deviation(std::span<const float> signal, std::span<const float> reference, std::size_t firstFrame = 0);
