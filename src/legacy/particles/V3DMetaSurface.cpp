/*
 * Draws particles as one blobby surface that is rebuilt on every call to render. Particles become
 * balls, the field turns these into points and triangles, and each point becomes a lit, textured
 * vertex in the same order, so the field's indices serve the vertices unchanged. Creation must
 * have succeeded first, since it loads the texture and sizes the stream that rendering fills. The
 * same two limits size the stream and cap the field, so a surface too large for them loses
 * triangles and does not overrun the buffers.
 */
#include "legacy/particles/V3DMetaSurface.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "engine/math/V3DMathUtility.h"
#include "legacy/common/LegacyTexture.h"
#include "legacy/particles/V3DParticleQuads.h"

namespace {

/// As many as 16-bit indices reach: a hundred particles that lie apart.
constexpr int kMaxVertices = 65536;
/// A closed surface has about two triangles for each corner.
constexpr int kMaxIndices = 6 * kMaxVertices;

/// The share of light that a side facing away from the eye still gets.
constexpr float kAmbient = 0.35f;

V3DCOLOR Lit(V3DCOLOR color, float fLight)
{
    const V3DCOLORVALUE value(color);
    // Alpha is left unscaled, so that shading darkens a side without making it more transparent.
    return V3DColorRGBA(value.r * fLight, value.g * fLight, value.b * fLight, value.a);
}

} // namespace

bool V3DMetaSurface::Create(V3DDevice& device, const V3DParticleParams& params)
{
    if (!LoadLegacyTexture(device, params.strTexture, m_pTexture))
        return false;
    // The field yields no more points than this, so refilling the vertices each frame does not
    // reallocate.
    m_aVertices.reserve(kMaxVertices);
    return m_stream.Init(&device, V3DVT_POS_COLOR_TEX1, kMaxVertices, kMaxIndices, 0, 0)
           || V3DFail("V3DParticleSystem::CreateMeta Init Stream Fail!");
}

bool V3DMetaSurface::Render(V3DDevice& device, const V3DViewport& viewport, const V3DParticleParams& params,
                            std::span<const V3DMetaParticle> particles)
{
    const V3DCameraBase& camera = *viewport.GetCamera();
    Build(camera, params, particles);
    const std::span<const std::uint16_t> indices = m_field.GetIndices();
    const int iVertCount = static_cast<int>(m_aVertices.size());
    const int iIndexCount = static_cast<int>(indices.size());
    if (iIndexCount == 0)
        return true;

    // Unlike the flat effects, it hides its own back and far side.
    const ScopedBlend scopedBlend(device, params.blend);
    const ScopedRenderState lighting(device, gpu::RenderState::Lighting, false);
    const ScopedRenderState depthWrite(device, gpu::RenderState::ZWriteEnable, true);
    // The field's triangles run clockwise seen from outside; a mirrored camera reverses that, and
    // the culled side must change with it.
    const ScopedRenderState cull(device, gpu::RenderState::CullMode,
                                 camera.IsMirrored() ? gpu::Cull::Clockwise : gpu::Cull::CounterClockwise);
    // The vertices are already in world space, as the lighting against the eye's position needs.
    device.SetWorldMatrix(g_matIdentity);
    return m_stream.SetVerts(m_aVertices.data(), iVertCount) && m_stream.SetIndices(indices.data(), iIndexCount)
           && DrawTriangles(device, m_stream, m_pTexture.get(), iVertCount, iIndexCount);
}

void V3DMetaSurface::Build(const V3DCameraBase& camera, const V3DParticleParams& params,
                           std::span<const V3DMetaParticle> particles)
{
    m_aBalls.clear();
    for (const V3DMetaParticle& particle : particles) {
        // The sine swings the centre up to the whole of vBubble to either side; the particle's own
        // position stays as it is.
        const V3DVECTOR3 vWobble = particle.vBubble * g_pV3DMathUtility->Sin(particle.fBubblePhase);
        m_aBalls.push_back({.vCenter = particle.vPos + vWobble,
                            .fRadius = V3DParticleQuads::DrawnSize(params, particle) / 2,
                            .fTension = particle.fTension,
                            .color = particle.color});
    }
    m_field.Polygonise(m_aBalls, kMaxVertices, kMaxIndices);

    // A mirror's own eye is the real one reflected: it looks at the side that the mirror shows.
    m_aVertices.clear();
    for (const V3DMetaPoint& point : m_field.GetPoints()) {
        const float fFacing = V3DDotProduct(point.vNormal, V3DNormalize(camera.GetOwnPos() - point.vPos));
        // A normal straight at the eye gives 1, one at 60 degrees 0.35 + 0.65 * 0.5 = 0.675, and
        // any turned away 0.35.
        const float fLight = kAmbient + (1.0f - kAmbient) * std::max(fFacing, 0.0f);
        // The normal's share along the camera's axes picks the texel, so the texture acts as a
        // picture of a lit sphere fixed to the view: a normal towards the viewer takes the middle
        // (0.5, 0.5), one along the camera's right (1, 0.5), one along its up (0.5, 0).
        m_aVertices.push_back({.pos = point.vPos,
                               .diffuse = Lit(point.color, fLight),
                               .u = 0.5f + 0.5f * V3DDotProduct(point.vNormal, camera.GetRight()),
                               .v = 0.5f - 0.5f * V3DDotProduct(point.vNormal, camera.GetUp())});
    }
}
