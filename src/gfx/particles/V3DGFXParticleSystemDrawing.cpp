// How the particles become quads, distortions and dummies.
#include "gfx/particles/V3DGFXParticleSystem.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/math/V3DRotation.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/elements/GfxScreenWarp.h"
#include "gfx/particles/GfxParticleQuads.h"

namespace {

// An alpha of 5 is still drawn. Quads and screen quads go by this limit through Color; distortions
// and dummies go by Alpha, which has no such cut.
constexpr int kFaintestAlpha = 5;

float ScaleOf(const GFX_PARTICLE& particle)
{
    return particle.fScale + particle.fExtraScale;
}

V3DQUATERNION OrientationOf(const GFX_PARTICLE& particle)
{
    // The spin is the right-hand factor, like the key point's turn in m_qWorldDir, so it turns the
    // particle about its own z axis before qDir orients it.
    return particle.fAngle == 0 ? particle.qDir : particle.qDir * AxisAngleToQuat(g_vAxisZ, particle.fAngle);
}

} // namespace

/// The particles as they appear in the world at this moment: all that is the same for each is worked out once.
class V3DGFXParticleSystem::View {
public:
    // Bound particles live in the key point's space and need m_matToWorld; the others already have
    // world positions, so the matrix stays the identity for them.
    View(const V3DGFXParticleSystem& system, const GFX_KEY_POINT& key)
        : m_system(system), m_look(system.m_look), m_emitter(system.m_pEmitter->GetSettings()),
          m_qWorldDir(system.GetParentDir() * key.qDir),
          m_fAlphaFactor(system.m_pOwner->GetCurAlpha() * static_cast<float>(V3DColorAlpha(key.color))
                         / kColorChannelMax),
          m_fEffectScale(system.m_pOwner->GetCurScale()), m_fWorldScale(m_fEffectScale * key.fScale),
          m_coords(GfxColumnwiseCoords(system.m_texAnimation, system.m_texAnimation.GetOffset()))
    {
        if (!m_emitter.bBind)
            return;
        const V3DMATRIX4 scale = V3DScaling(V3DVECTOR3(key.fScale));
        // Vectors multiply from the left, so the leftmost matrix acts first. With a key point at x
        // = 10, a scale of 2 and no turn, a particle at x = 1 comes to 1 * 2 + 10 = 12 with
        // bScaleNoOff, and to (1 + 10) * 2 = 22 without it, before the parent's matrix.
        m_matToWorld = (m_look.bScaleNoOff ? scale * KeyPointToMatrix(key) : KeyPointToMatrix(key) * scale)
                       * system.GetParentMatrix();
    }

    /// What carries the corners that `Corners` gives into the world.
    const V3DMATRIX4& GetQuadMatrix() const { return m_look.bFacing ? g_matIdentity : m_matToWorld; }

    /// Of the element's cell, whatever the particles' own.
    const GfxQuadCoords& GetCommonCoords() const { return m_coords; }

    GfxQuadCoords Coords(const GFX_PARTICLE& particle) const
    {
        // Only with its own animation does a particle need coordinates worked out from its cell;
        // otherwise the set made in the constructor serves them all.
        return m_look.bOwnTexAnimation ? GfxColumnwiseCoords(m_system.m_texAnimation, particle.cell) : m_coords;
    }

    /// 0 to 255, without the tint.
    float Alpha(const GFX_PARTICLE& particle) const
    {
        return static_cast<float>(V3DColorAlpha(particle.color)) * m_fAlphaFactor;
    }

    /// Nothing when it is too faint to draw.
    std::optional<V3DCOLOR> Color(const GFX_PARTICLE& particle) const
    {
        const V3DCOLOR color = m_system.m_pOwner->Tinted(particle.color);
        // The alpha is read after tinting, so whatever the tint does to it counts. With a factor
        // of 0.5, an alpha of 10 becomes 5 and is drawn, while 8 becomes 4 and yields nothing.
        const int alpha = V3DClampChannel(static_cast<float>(V3DColorAlpha(color)) * m_fAlphaFactor);
        return alpha >= kFaintestAlpha ? std::optional(V3DColorWithAlpha(color, alpha)) : std::nullopt;
    }

    V3DVECTOR3 WorldPos(const GFX_PARTICLE& particle) const
    {
        return m_emitter.bBind ? particle.vPos * m_matToWorld : Dragged(particle);
    }

    GfxQuadShape ScreenShape(const GFX_PARTICLE& particle) const
    {
        // All scales go in as the particle's own, so on the screen the two flags also switch off
        // those of the effect and the key point. With a width of 3, a particle scale of 2 and a
        // world scale of 5 this gives 30, or 3 with bNoWidthScale; a facing quad in the world
        // would keep 15.
        return Shape(particle, ScaleOf(particle) * m_fWorldScale, 1);
    }

    GfxQuadCorners Corners(const GFX_PARTICLE& particle, const V3DVECTOR3& eye) const
    {
        // A facing quad is built in the world, which is why GetQuadMatrix gives the identity for
        // it and the full world scale goes in here.
        if (m_look.bFacing) {
            const V3DVECTOR3 position = WorldPos(particle);
            const V3DVECTOR3 along = Heading(particle);
            // At right angles to both the line of sight and the motion, so the quad can turn to
            // the camera only about its heading.
            const V3DVECTOR3 across = V3DNormalize(V3DCrossProduct(position - eye, along));
            return GfxSpanQuad(position, along, across, Shape(particle, ScaleOf(particle), m_fWorldScale));
        }
        // A bound quad leaves scaling of its space to m_matToWorld. For one that is not bound that
        // matrix is the identity, so the effect's scale has to enter here.
        const GfxQuadShape shape = Shape(particle, ScaleOf(particle), m_emitter.bBind ? 1 : m_fEffectScale);
        return GfxOrientedQuad(Dragged(particle), OrientationOf(particle), shape);
    }

    V3DMATRIX4 DummyMatrix(const GFX_PARTICLE& particle) const
    {
        // Position and heading are both brought into the world here, so m_matToWorld must not be
        // multiplied in again as it is below.
        if (m_look.bFacing) {
            return V3DScaling(V3DVECTOR3(ScaleOf(particle) * m_fWorldScale))
                   * GfxFacingMatrix(Heading(particle), particle.vPos * m_matToWorld);
        }
        return V3DScaling(V3DVECTOR3(ScaleOf(particle))) * QuatToMatrix(OrientationOf(particle), particle.vPos)
               * m_matToWorld;
    }

private:
    /// The scale of the particle gives way to the two flags; the one of the space around it does not.
    GfxQuadShape Shape(const GFX_PARTICLE& particle, float fOwnScale, float fSpaceScale) const
    {
        // The last two values move the origin from the range 0 to 1 into 1 to -1: 0.5 gives 0, the
        // middle, 0.25 gives 0.5 and 1 gives -1.
        return {particle.fWidth * (m_look.bNoWidthScale ? 1 : fOwnScale) * fSpaceScale,
                particle.fHeight * (m_look.bNoHeightScale ? 1 : fOwnScale) * fSpaceScale, 1 - 2 * m_look.fOriginX,
                1 - 2 * m_look.fOriginY};
    }

    /// Its position, after the part of the emitter's later way that it still follows.
    V3DVECTOR3 Dragged(const GFX_PARTICLE& particle) const
    {
        if (m_emitter.bBind || !m_emitter.bDrag)
            return particle.vPos;
        // A particle follows the emitter less and less as it ages. Halfway through its life it
        // still takes half of the emitter's way with a power of 1, and 1 - 0.25 = 0.75 of it with
        // a power of 2. Without a positive lifetime it counts as spent and stays at vPos.
        const float spent = particle.fLife > 0 ? std::clamp(particle.fAge / particle.fLife, 0.0f, 1.0f) : 1;
        return particle.vPos + (m_system.m_vLastPos - particle.vOrigin) * (1 - std::pow(spent, m_emitter.fDragPow));
    }

    /// The way that it flies, in the world.
    V3DVECTOR3 Heading(const GFX_PARTICLE& particle) const
    {
        V3DVECTOR3 heading = particle.vPos - particle.vPrevPos;
        // A particle that has not moved since its previous position has no direction of its own,
        // so vMoveDir stands in.
        if (heading.Normalize() == 0)
            heading = particle.vMoveDir;
        return m_emitter.bBind ? V3DRotateVector(heading, m_qWorldDir) : heading;
    }

    // A view refers to the system but copies the settings, so it is meant for one pass: it must
    // not outlive the system, and later changes to the settings do not reach it.
    const V3DGFXParticleSystem& m_system;
    const GfxParticleSettings m_look;
    const GfxEmitterSettings m_emitter;
    const V3DQUATERNION m_qWorldDir;
    const float m_fAlphaFactor;
    // Members are initialised in the order of declaration, and m_fWorldScale is computed from this
    // one, so it has to stay ahead of it.
    const float m_fEffectScale;
    const float m_fWorldScale; ///< with the key point's
    const GfxQuadCoords m_coords;
    V3DMATRIX4 m_matToWorld = g_matIdentity; ///< from the space in which the particles live
};

void V3DGFXParticleSystem::TickDummies(const GFX_KEY_POINT& key, std::uint32_t elapsedMs)
{
    const View view(*this, key);
    for (int i = 0; i < m_nLive; ++i) {
        const GFX_PARTICLE& particle = GetParticle(i);
        if (!particle.pDummy)
            continue;
        const V3DCOLOR color = V3DColorWithAlpha(particle.color, V3DClampChannel(view.Alpha(particle)));
        // The state is set before the tick, so that the dummy advances with this tick's matrix and
        // colour. Faint particles are not left out, which keeps their dummies' time running.
        particle.pDummy->SetDummyState({view.DummyMatrix(particle), color, ScaleOf(particle)});
        particle.pDummy->TickAsDummy(elapsedMs);
    }
}

bool V3DGFXParticleSystem::Render(V3DViewport* pViewport)
{
    // Having nothing to draw is a success, not a failure.
    if (!m_bStarted || m_nLive == 0)
        return true;
    // Distortion comes before dummies: with bWarp set, the dummies are not rendered here even if
    // there is a dummy element. The queued kinds get their vertices later, through the Fill
    // methods.
    if (m_settings.bWarp)
        QueueForWarp();
    else if (GetDummyElement())
        RenderDummies(pViewport);
    else if (m_track.HasCurKeyPoint())
        QueueInSlot();
    return true;
}

void V3DGFXParticleSystem::RenderDummies(V3DViewport* pViewport)
{
    m_aabb.Clear();
    for (int i = 0; i < m_nLive; ++i) {
        if (V3DGFXElement* pDummy = GetParticle(i).pDummy.get()) {
            // The box is read after the dummy has rendered, since rendering may renew it, as it
            // does for this element's own m_aabb.
            pDummy->Render(pViewport);
            m_aabb.Merge(pDummy->GetAABB());
        }
    }
}

int V3DGFXParticleSystem::GetVertexCount() const
{
    // An upper bound: the fill may return fewer, because particles that are too faint or cannot be
    // placed are left out.
    return m_nLive * kGfxQuadCorners;
}

int V3DGFXParticleSystem::FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport)
{
    const std::optional<GFX_KEY_POINT> key = GetCurKeyPoint();
    if (!key || m_nLive == 0)
        return 0;
    const View view(*this, *key);
    // The slot's flag, not m_look.b3D, decides how the untyped buffer is read. The two vertex
    // layouts differ, so it has to agree with the slot being filled.
    return m_bSlotIs3D ? Fill3D(view, static_cast<GfxVertex*>(pVertices), iPaletteIndex, *pViewport)
                       : Fill2D(view, static_cast<V3DTLVERTEX*>(pVertices), *pViewport);
}

int V3DGFXParticleSystem::Fill3D(const View& view, GfxVertex* pVertices, int iPaletteIndex, const V3DViewport& viewport)
{
    const V3DMATRIX4 toWorld = view.GetQuadMatrix();
    const V3DVECTOR3 eye = viewport.GetCamera()->GetPos();
    // The matrix is loaded once for all quads. Their corners are written untransformed and refer
    // to it by the palette index.
    LoadPaletteMatrix(iPaletteIndex, toWorld);

    V3DAABB bounds;
    bounds.Clear();
    int written = 0;
    for (int i = 0; i < m_nLive; ++i) {
        const GFX_PARTICLE& particle = GetParticle(i);
        const std::optional<V3DCOLOR> color = view.Color(particle);
        if (!color)
            continue;
        const GfxQuadCorners corners = view.Corners(particle, eye);
        // Writing at the running count rather than at i leaves no gaps where particles were
        // skipped.
        GfxWriteQuad(corners, iPaletteIndex, *color, view.Coords(particle), pVertices + written);
        written += kGfxQuadCorners;
        // The buffer holds corners from before the matrix, so the bounds need them carried into
        // the world separately.
        for (const V3DVECTOR3& corner : corners)
            bounds.AddVertex(V3DMulVec3x3(corner, toWorld) + toWorld.GetPosition());
    }
    m_aabb = V3DAABB::FromMinsMaxs(bounds.Mins, bounds.Maxs);
    return written;
}

int V3DGFXParticleSystem::Fill2D(const View& view, V3DTLVERTEX* pVertices, const V3DViewport& viewport)
{
    const GfxScreenQuads screen(viewport);
    V3DAABB bounds;
    bounds.Clear();
    int written = 0;
    for (int i = 0; i < m_nLive; ++i) {
        const GFX_PARTICLE& particle = GetParticle(i);
        const std::optional<V3DCOLOR> color = view.Color(particle);
        // The colour is tested first, which spares faint particles the projection. Place can
        // refuse a particle as well.
        const auto quad =
            color ? screen.Place(view.WorldPos(particle), particle.fAngle, view.ScreenShape(particle)) : std::nullopt;
        if (!quad)
            continue;
        screen.Write(*quad, *color, view.Coords(particle), pVertices + written, bounds);
        written += kGfxQuadCorners;
    }
    m_aabb = V3DAABB::FromMinsMaxs(bounds.Mins, bounds.Maxs);
    return written;
}

int V3DGFXParticleSystem::FillWarpBuffer(V3DViewport* pViewport, std::span<GfxWarpVertex> vertices)
{
    const std::optional<GFX_KEY_POINT> key = GetCurKeyPoint();
    if (!key || m_nLive == 0)
        return 0;

    const View view(*this, *key);
    // Whole quads only: room for two and a half quads takes two particles, the oldest ones.
    const int count = std::min(m_nLive, static_cast<int>(vertices.size() / kGfxQuadCorners));
    for (int i = 0; i < count; ++i) {
        const GfxQuadCorners corners = view.Corners(GetParticle(i), pViewport->GetCamera()->GetPos());
        const float strength = view.Alpha(GetParticle(i)) / kColorChannelMax;
        for (int corner = 0; corner < kGfxQuadCorners; ++corner) {
            const auto [u, v] = view.GetCommonCoords()[corner];
            // These vertices carry no palette index, so the matrix is applied here. No particle is
            // skipped, so i alone gives the place in the buffer.
            vertices[i * kGfxQuadCorners + corner] = {
                corners[corner] * view.GetQuadMatrix(), u, v, 0, 0, strength, strength};
        }
    }
    return count * kGfxQuadCorners;
}

int V3DGFXParticleSystem::FillWarpBuffer2D(V3DViewport* pViewport, std::span<GfxWarpVertex2D> vertices, float fInvWidth,
                                           float fInvHeight)
{
    constexpr float kFaintestFade = 0.1f;

    const std::optional<GFX_KEY_POINT> key = GetCurKeyPoint();
    if (!key || m_nLive == 0)
        return 0;

    const View view(*this, *key);
    const GfxScreenQuads screen(*pViewport);
    std::size_t written = 0;
    // Skipped particles use up no room, so the test looks at what has been written and stops
    // before a quad that would not fit whole.
    for (int i = 0; i < m_nLive && written + kGfxQuadCorners <= vertices.size(); ++i) {
        const GFX_PARTICLE& particle = GetParticle(i);
        const GfxQuadShape shape = view.ScreenShape(particle);
        const auto quad = screen.Place(view.WorldPos(particle), particle.fAngle, shape);
        // A huge particle fades out. Its size is measured in the world, not on the screen.
        const float size = 2 * std::max(std::abs(shape.fWidth * fInvWidth), std::abs(shape.fHeight * fInvHeight));
        // With fInvWidth = 1/800 and a small height, a half width of 200 gives a size of 0.5 and a
        // fade of 0.75; a half width of 400 gives 1 and 0, and is skipped.
        const float fade = 1 - size * size;
        if (!quad || fade < kFaintestFade)
            continue;

        const float strength = fade * view.Alpha(particle) / kColorChannelMax;
        // The strength grows with the placed quad's extent on each axis, up to the common limit.
        const float strengthX = std::clamp(strength * fInvWidth * quad->fHalfWidth, 0.0f, kGfxStrongestWarp);
        const float strengthY = std::clamp(strength * fInvHeight * quad->fHalfHeight, 0.0f, kGfxStrongestWarp);
        for (int corner = 0; corner < kGfxQuadCorners; ++corner) {
            const V3DVECTOR3& point = quad->corners[corner];
            const auto [u, v] = view.GetCommonCoords()[corner];
            vertices[written++] = {point, 1, u, v, point.x * fInvWidth, point.y * fInvHeight, strengthX, strengthY};
        }
    }
    return static_cast<int>(written);
}
