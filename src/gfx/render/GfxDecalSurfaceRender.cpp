/*
 * Draws a textured decal over ground triangles in one call. Render copies the triangles into its
 * own stream with the decal's colour, then aims an orthographic camera down at the decal and
 * derives the texture coordinates from the positions, so the vertices carry none. Init must
 * succeed first; until then, and after Release, Render returns false.
 */
#include "gfx/render/GfxDecalSurfaceRender.h"

#include "engine/camera/V3DOrthoCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/device/V3DDevice.h"
#include "engine/stream/V3DStream.h"
#include "gfx/render/GfxScopedStates.h"

namespace {

// The layout must match the vertex format given to the stream in Init: position, then colour.
struct SurfaceVertex {
    V3DVECTOR3 pos;
    V3DCOLOR diffuse = 0;
};

/// Keeps the decal from fighting with the ground for depth.
constexpr V3DVECTOR3 kLift{0.0f, 0.02f, 0.0f};
constexpr float kProjectorDepth = 100.0f;
constexpr int kIndicesPerTriangle = 3;
// Clip x from -1 to 1 becomes u from 0 to 1; y is flipped, so clip y 1 becomes v 0.
constexpr V3DMATRIX4 kClipToTexture = V3DMatrixFromAxes({0.5f, 0.5f, 0}, {0.5f, 0, 0}, {0, -0.5f, 0}, g_vAxisZ);

} // namespace

GfxDecalSurfaceRender::GfxDecalSurfaceRender() = default;
GfxDecalSurfaceRender::~GfxDecalSurfaceRender() = default;

bool GfxDecalSurfaceRender::Init(V3DDevice* pDevice)
{
    Release();
    m_pProjector = std::make_unique<V3DOrthoCamera>();
    m_pStream = std::make_unique<V3DStream>();
    if (!m_pProjector->Init(pDevice, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f)
        || !m_pStream->Init(pDevice, sizeof(SurfaceVertex), gpu::kVertexXYZ | gpu::kVertexDiffuse, kMaxVertices,
                            kMaxIndices, V3DSTRM_DEFAULTPOOL, V3DSTRM_DEFAULTPOOL))
        return false;
    m_pDevice = pDevice;
    return true;
}

void GfxDecalSurfaceRender::Release()
{
    m_pDevice = nullptr;
    m_pProjector.reset();
    m_pStream.reset();
}

bool GfxDecalSurfaceRender::Render(V3DViewport* pViewport, std::span<const V3DVECTOR3> positions,
                                   std::span<const std::uint16_t> indices, const Decal& decal)
{
    // FillStream comes last, so that nothing too large for the buffers is written.
    if (!m_pDevice || positions.size() > kMaxVertices || indices.size() > kMaxIndices
        || !FillStream(positions, indices, decal.color))
        return false;

    pViewport->Active();
    const GfxScopedStates states(*m_pDevice, decal.blend, decal.pTexture, false);
    m_pDevice->SetWorldMatrix(g_matIdentity);
    m_pStream->Appear(0, true);
    m_pDevice->SetTextureCoordIndex(0, gpu::kCoordsFromPosition);
    // The generated coordinates are positions in camera space, so the inverse view takes them back
    // to the world before the projector is applied.
    m_pDevice->SetTextureMatrix(0, pViewport->GetCamera()->GetViewTM().GetInverse() * AimProjector(decal));
    m_pDevice->SetTextureTransformFlags(0, gpu::kTransformCount4 | gpu::kTransformProjected);

    m_pDevice->DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, static_cast<int>(positions.size()), 0,
                                    static_cast<int>(indices.size()) / kIndicesPerTriangle);

    // GfxScopedStates does not reset these two, and later draws would have their texture
    // coordinates replaced.
    m_pDevice->SetTextureTransformFlags(0, gpu::kTransformDisable);
    m_pDevice->SetTextureCoordIndex(0, 0);
    return true;
}

bool GfxDecalSurfaceRender::FillStream(std::span<const V3DVECTOR3> positions, std::span<const std::uint16_t> indices,
                                       V3DCOLOR color)
{
    SurfaceVertex* pVertex = nullptr;
    if (!m_pStream->LockVertexBuffer(0, positions.size() * sizeof(SurfaceVertex), &pVertex))
        return false;
    for (const V3DVECTOR3& position : positions)
        *pVertex++ = {position + kLift, color};
    return m_pStream->UnlockVertexBuffer() && m_pStream->SetIndices(indices.data(), static_cast<int>(indices.size()));
}

V3DMATRIX4 GfxDecalSurfaceRender::AimProjector(const Decal& decal)
{
    m_pProjector->SetProjectionParam(-decal.fHalfWidth, decal.fHalfWidth, -decal.fHalfLength, decal.fHalfLength,
                                     -kProjectorDepth, kProjectorDepth);
    m_pProjector->SetPos(decal.vCenter + g_vAxisY * (2.0f * decal.fHeight));
    // Looking straight down, the camera needs a level up vector, and turning that turns the decal.
    // The projector's height does not change the decal's size, as the projection is orthographic.
    m_pProjector->SetDirAndUp(-g_vAxisY, g_vAxisZ * V3DRotateY(decal.fRotation));
    return m_pProjector->GetVPTM() * kClipToTexture;
}
