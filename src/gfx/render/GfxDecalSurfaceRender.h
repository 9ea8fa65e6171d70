#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DMatrix.h"
#include "gfx/property/GfxBlend.h"

#include <memory>
#include <span>

class V3DDevice;
class V3DOrthoCamera;
class V3DStream;
class V3DTexture;
class V3DViewport;

/// Projects a texture straight down onto triangles of the ground.
class GfxDecalSurfaceRender {
public:
    static constexpr std::size_t kMaxVertices = 4096;
    static constexpr std::size_t kMaxIndices = 12288;

    struct Decal {
        V3DVECTOR3 vCenter;
        float fHalfWidth = 0.0f;
        float fHalfLength = 0.0f;
        float fHeight = 0.0f;   ///< the projector stands twice this above the centre
        float fRotation = 0.0f; ///< about the vertical
        V3DTexture* pTexture = nullptr;
        GfxBlend blend;
        V3DCOLOR color = kColorWhite;
    };

    GfxDecalSurfaceRender();
    ~GfxDecalSurfaceRender();

    bool Init(V3DDevice* pDevice);
    void Release();

    /// Draws at once, and leaves the lighting off.
    bool Render(V3DViewport* pViewport, std::span<const V3DVECTOR3> positions, std::span<const std::uint16_t> indices,
                const Decal& decal);

private:
    bool FillStream(std::span<const V3DVECTOR3> positions, std::span<const std::uint16_t> indices, V3DCOLOR color);
    /// From the world to the texture.
    V3DMATRIX4 AimProjector(const Decal& decal);

    V3DDevice* m_pDevice = nullptr; ///< set only when it is ready
    std::unique_ptr<V3DOrthoCamera> m_pProjector;
    std::unique_ptr<V3DStream> m_pStream;
};
