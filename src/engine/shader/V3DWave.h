#pragma once

#include <cstdint>

enum class V3DWaveFunction { None, Sine, Triangle, Square, Sawtooth, InverseSawtooth };

/// A value that swings about a base, as a shader script describes it.
struct V3DWave {
    V3DWaveFunction function = V3DWaveFunction::None;
    float fBase = 0.0f;
    float fAmplitude = 0.0f;
    float fPhase = 0.0f; ///< in periods
    int iPeriodMs = 0;   ///< without a period the wave stands still at its phase

    float ValueAt(std::uint32_t timeMs) const;
};
