#pragma once

#include "engine/stream/V3DVertexType.h"

#include <vector>

/// The two pieces of the sky sphere, around the eye at the origin.
struct SkyGeometry {
    /// The second coordinates stay zero: a texture matrix moves them along the fade's gradient.
    struct Vertex {
        V3DLVERTEX lit;
        float u2 = 0, v2 = 0;
    };

    /// The top of the sphere, with its texture laid flat across it.
    static SkyGeometry Cap();
    /// How far the cap is lowered, so that its rim lies at the height of the eye.
    static float CapDrop();

    /// The half of the band that lies toward +z; it thins out at its top. The quarter toward -x shows the upper half of
    /// the texture, and the quarter toward +x the lower half, upside down.
    static SkyGeometry Surround();

    std::vector<Vertex> aVertices;
    std::vector<std::uint16_t> aIndices;
};
