#pragma once

#include "engine/shader/V3DWave.h"
#include "foundation/math/V3DColor.h"
#include "platform/gpu/States.h"

#include <optional>

class V3DDevice;

/// The states that a shader script sets for its whole pass. Those that it does not name are left alone.
struct V3DShaderProperties {
    struct AlphaTest {
        static constexpr int kDefaultReference = 128;

        gpu::Compare function = gpu::Compare::Always;
        int iReference = kDefaultReference;
    };

    struct Blending {
        gpu::Blend source = gpu::Blend::SrcAlpha;
        gpu::Blend destination = gpu::Blend::InvSrcAlpha;
    };

    std::optional<gpu::Compare> depthFunction;
    std::optional<bool> zEnable;
    std::optional<bool> zWriteEnable;
    std::optional<AlphaTest> alphaTest;
    std::optional<gpu::Cull> cullMode;
    std::optional<Blending> blending;
    std::optional<V3DWave> colorGenerator; ///< kept, but it draws nothing; nor does the next
    std::optional<V3DWave> alphaGenerator;
    std::optional<V3DCOLOR> textureFactor; ///< also constant 0 of the pixel shader
    std::optional<V3DCOLOR> secondFactor;  ///< constant 1 of the pixel shader; only an owner sets it

    void Appear(V3DDevice& device) const;
    /// Ends on the engine's defaults, not on what `Appear` found. The texture factor stays.
    void Disappear(V3DDevice& device) const;
};
