#pragma once

#include "engine/shader/V3DWave.h"

struct V3DMATRIX4;

/// One step of the moving transform that a shader stage puts on its texture coordinates.
struct V3DTexCoordModifier {
    enum class Kind { Scale = 3, Scroll, Rotate, Stretch, Turbulence };

    Kind kind = Kind::Scale;
    float fU = 0.0f; ///< the scale, or the scrolling per second
    float fV = 0.0f;
    float fRadiansPerSecond = 0.0f;
    V3DWave wave; ///< of a stretch or a turbulence

    /// The step's matrix for coordinates (u, v, 1, 0), so its third row moves them.
    V3DMATRIX4 MatrixAt(std::uint32_t timeMs) const;
};
