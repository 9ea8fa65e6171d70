#pragma once

#include "engine/texture/V3DTexture.h"
#include "foundation/math/V3DMatrix.h"

/// A texture of six square faces, which a direction addresses.
class V3DCubeTexture : public V3DTexture {
public:
    /// A level count below 1, or beyond the full chain, becomes the full chain.
    bool Create(V3DDevice* pDevice, int iEdge, gpu::PixelFormat format, int iMipLevels);
    /// Each texel holds the unit vector that points at its corner, turned by the matrix, so that a pixel shader can
    /// normalise with one lookup.
    bool CreateNormalizationCubeMap(V3DDevice* pDevice, int iEdge, const V3DMATRIX4& matrix);

    std::optional<gpu::LockedRect> LockRect(gpu::CubeFace face, int iLevel = 0);
    bool UnlockRect(gpu::CubeFace face, int iLevel = 0);
};
