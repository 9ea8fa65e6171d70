#pragma once

#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexturePtr.h"
#include "legacy/particles/V3DMetaField.h"
#include "legacy/particles/V3DParticle.h"
#include "legacy/particles/V3DParticleParams.h"

class V3DCameraBase;

/// Draws meta particles as one surface, which flows together where they come near each other. It is lit from the
/// eye, and its texture is mapped by the way that it faces, as a shine.
class V3DMetaSurface {
public:
    bool Create(V3DDevice& device, const V3DParticleParams& params);

    bool Render(V3DDevice& device, const V3DViewport& viewport, const V3DParticleParams& params,
                std::span<const V3DMetaParticle> particles);

private:
    void Build(const V3DCameraBase& camera, const V3DParticleParams& params,
               std::span<const V3DMetaParticle> particles);

    V3DTexturePtr m_pTexture;
    V3DStream m_stream;
    V3DMetaField m_field;
    std::vector<V3DMetaBall> m_aBalls;
    std::vector<V3DLVERTEX> m_aVertices;
};
