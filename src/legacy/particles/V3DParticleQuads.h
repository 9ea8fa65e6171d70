#pragma once

#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexturePtr.h"
#include "legacy/particles/V3DParticle.h"
#include "legacy/particles/V3DParticleParams.h"

/// Draws standard particles, as quads that are placed on the screen beforehand, in one call.
class V3DParticleQuads {
public:
    bool Create(V3DDevice& device, const V3DParticleParams& params, int iCapacity);

    /// `vMovement` is the emitter's last, against which streaks are measured.
    std::span<const V3DTLVERTEX> Build(const V3DViewport& viewport, const V3DParticleParams& params,
                                       std::span<const V3DParticle> particles, const V3DVECTOR3& vMovement);
    /// What was last built.
    bool Draw(V3DDevice& device, const V3DBlendPair& blend);

    /// It grows at the start of its life and shrinks at the end.
    static float DrawnSize(const V3DParticleParams& params, const V3DParticle& particle);

private:
    V3DTexturePtr m_pTexture;
    V3DStream m_stream;
    std::vector<V3DTLVERTEX> m_aVertices;
};
