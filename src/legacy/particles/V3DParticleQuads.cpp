/*
 * Projects each particle to the screen on the processor and collects four finished corners for it,
 * then draws them all together. Creation loads the texture and fills the index buffer once, as the
 * pattern of indices never changes. After that, each frame builds the vertices anew for the
 * current viewport and draws what was built. No more particles may be built than the capacity that
 * was given at creation.
 */
#include "legacy/particles/V3DParticleQuads.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "engine/math/V3DMathUtility.h"
#include "legacy/common/LegacyTexture.h"

namespace {

using Quad = std::array<V3DTLVERTEX, 4>;

/// A streak that is shorter than this many half widths is drawn as a square.
constexpr float kShortestStreak = 1.4f;

struct Spot {
    V3DVECTOR3 vCenter;
    float fHalfWidth;
};

/// None when it is clipped.
std::optional<Spot> Project(const V3DViewport& viewport, const V3DVECTOR3& vPos, float fSize)
{
    V3DVECTOR3 vCenter, vSide;
    if (viewport.Transform(vPos, vCenter))
        return std::nullopt;
    // The size is projected as a second point to the camera's right, which gives the width at that
    // depth. If the centre falls on x = 400 and the side on x = 420, the half width is 10.
    viewport.Transform(vPos + viewport.GetCamera()->GetRight() * fSize, vSide);
    return Spot{vCenter, (vSide.x - vCenter.x) / 2};
}

Quad Streak(const Spot& head, const V3DVECTOR3& vTail)
{
    const float h = head.fHalfWidth;
    const V3DVECTOR3 vWay = vTail - head.vCenter;
    // The square is set midway between both ends. A long streak keeps only its texture coordinates
    // and gets new positions below.
    Quad quad = ScreenQuad(head.vCenter + vWay / 2, h, h, 0);
    if (std::abs(vWay.x) < kShortestStreak * h && std::abs(vWay.y) < kShortestStreak * h)
        return quad;

    // Square to the way on the screen: a way of (30, 40) with a half width of 10 gives (8, -6).
    const V3DVECTOR3 vSide = V3DNormalize({vWay.y, -vWay.x, 0}) * h;
    // The texture coordinates tell which corner is which: v = 0 lies at the tail, u = 0 on the
    // positive side.
    for (V3DTLVERTEX& corner : quad)
        corner.pos = (corner.v == 0 ? vTail : head.vCenter) + (corner.u == 0 ? vSide : -vSide);
    return quad;
}

std::optional<Quad> QuadOf(const V3DViewport& viewport, const V3DParticleParams& params, const V3DParticle& particle,
                           const V3DVECTOR3& vMovement)
{
    const float fSize = V3DParticleQuads::DrawnSize(params, particle);
    V3DVECTOR3 vPos = particle.vPos;
    // The wobble is added only for drawing, so it never builds up in the particle's position.
    if (params.eShape == V3DParticleShape::Facing)
        vPos += particle.vBubble * g_pV3DMathUtility->Sin(particle.fBubblePhase);
    const std::optional<Spot> spot = Project(viewport, vPos, fSize);
    if (!spot)
        return std::nullopt;

    if (params.eShape == V3DParticleShape::Tetra) {
        V3DVECTOR3 vTail;
        // The tail is where one more frame would take the particle, less the emitter's movement. A
        // particle that keeps pace with the emitter has both ends in one place.
        if (viewport.Transform(vPos + particle.vVelocity - vMovement, vTail))
            return std::nullopt;
        return Streak(*spot, vTail);
    }
    const float h = params.eShape == V3DParticleShape::Constant ? fSize / 2 : spot->fHalfWidth;
    return ScreenQuad(spot->vCenter, h, h, particle.fSpinAngle);
}

} // namespace

bool V3DParticleQuads::Create(V3DDevice& device, const V3DParticleParams& params, int iCapacity)
{
    if (!LoadLegacyTexture(device, params.strTexture, m_pTexture))
        return false;
    // The shapes are numbered 3 to 5 without a gap, so testing the two ends covers them.
    if (params.eShape < V3DParticleShape::Facing || params.eShape > V3DParticleShape::Tetra)
        return V3DFail("V3DParticleSystem::CreateStandard Unsupport particle type specified!");
    if (iCapacity == 0)
        return true;

    // The largest capacity from the parameters, 16384 quads, needs 65536 vertices, whose last
    // index of 65535 just fits 16 bits.
    const std::vector<std::uint16_t> aIndices = QuadIndices(iCapacity);
    const int iIndexCount = static_cast<int>(aIndices.size());
    m_aVertices.reserve(4 * static_cast<std::size_t>(iCapacity));
    return (m_stream.Init(&device, V3DVT_SCREEN_COLOR_TEX1, 4 * iCapacity, iIndexCount, 0, V3DSTRM_STATIC)
            && m_stream.SetIndices(aIndices.data(), iIndexCount))
           || V3DFail("V3DParticleSystem::CreateStandard m_pV3DStream Init Fail!");
}

// With a size of 2 and ten frames to grow, age 0 gives 0.2 and age 9 the full 2. Growing goes
// before fading when a short life makes them overlap.
float V3DParticleQuads::DrawnSize(const V3DParticleParams& params, const V3DParticle& particle)
{
    if (particle.iAge < params.iGrowFor)
        return particle.fSize * static_cast<float>(particle.iAge + 1) / static_cast<float>(params.iGrowFor);
    // Life can be drawn below zero, so without the second test a fade of 0 would be divided by.
    if (particle.iLife < params.iFadeFor && params.iFadeFor > 0)
        return particle.fSize * static_cast<float>(particle.iLife + 1) / static_cast<float>(params.iFadeFor);
    return particle.fSize;
}

// Clipped particles add no corners, so there may be fewer than four per particle. The span is a
// view of the member array and holds until the next build.
std::span<const V3DTLVERTEX> V3DParticleQuads::Build(const V3DViewport& viewport, const V3DParticleParams& params,
                                                     std::span<const V3DParticle> particles,
                                                     const V3DVECTOR3& vMovement)
{
    m_aVertices.clear();
    for (const V3DParticle& particle : particles) {
        if (const std::optional<Quad> quad = QuadOf(viewport, params, particle, vMovement)) {
            for (const V3DTLVERTEX& corner : *quad)
                m_aVertices.emplace_back(corner).diffuse = particle.color;
        }
    }
    return m_aVertices;
}

bool V3DParticleQuads::Draw(V3DDevice& device, const V3DBlendPair& blend)
{
    const int iVertCount = static_cast<int>(m_aVertices.size());
    // This also covers a capacity of zero, for which the stream was never initialised.
    if (iVertCount == 0)
        return true;

    const ScopedBlend scopedBlend(device, blend);
    // Particles that wrote depth would cut off others that are drawn behind them later.
    const ScopedRenderState depthWrite(device, gpu::RenderState::ZWriteEnable, false);
    // Four vertices make six indices, so 12 vertices are drawn with 18.
    return m_stream.SetVerts(m_aVertices.data(), iVertCount)
           && DrawTriangles(device, m_stream, m_pTexture.get(), iVertCount, iVertCount / 4 * 6);
}
