#pragma once

/// How far a bolt strays along its length. Files hold these numbers; any other is `Noise`.
enum class GfxArcFilterKind : int {
    Triangle, ///< without noise
    Noise,
    Sine,
    Trapezoid,
};

/// Shapes the noise at `t`, which counts bolts.
float GfxArcFilter(GfxArcFilterKind kind, float t, float noise);
