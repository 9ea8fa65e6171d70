#pragma once

#include <cstdint>

// How the volume and the speed of buffers and streams reach the mixer.

inline constexpr int kVMMillisecondsPerSecond = 1000;

/// Volumes are percentages.
inline constexpr int kVMFullVolume = 100;

/// Hundredths of a decibel. The scale is linear in decibels down to -29.7 dB at 1 %, and only 0 is silence.
int VMVolumeToAttenuation(int percent);

/// The frames to play in a second.
int VMSpeedToFrequency(float ratio, std::uint32_t samplesPerSecond);
