#pragma once

#include "engine/stream/V3DStream.h"
#include "legacy/common/LegacyCommon.h"
#include "legacy/particles/V3DParticle.h"

class V3DTexture;

/// Draws the fragments of a model, texture by texture.
class V3DFragmentBatches {
public:
    /// The textures, which may be null, outlive it.
    bool Create(V3DDevice& device, std::span<V3DTexture* const> textures);
    bool Render(V3DDevice& device, const V3DViewport& viewport, const V3DBlendPair& blend,
                std::span<const V3DFragmentParticle> fragments);

private:
    void Add(const V3DFragmentParticle& fragment);
    bool Flush(V3DDevice& device, V3DTexture* pTexture);

    std::vector<V3DTexture*> m_aTextures;
    V3DStream m_stream;
    std::vector<V3DLVERTEX> m_aVertices;
    std::vector<std::uint16_t> m_aIndices;
};
