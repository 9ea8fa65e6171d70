/*
 * Mirrors the particles of a fluid in a fixed pool indexed by fluid id, and draws them as quads or
 * through cloned dummy elements. TickAnimation first lets the attacher update the object, then
 * retires and spawns slots from the fluid's id lists, and finally copies position and age and runs
 * the affectors. Render either queues the element, whose quads FillVertexBuffer writes, or renders
 * the dummies itself. Size, rotation and colour are random per particle within the bounds of Look,
 * then scaled and tinted when drawn.
 */
#include "gfx/physics/V3DGFXPhysParticles.h"

#include "VPhysXIntegration/objects/VPhysXFluidObject.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/particles/GfxParticleQuads.h"
#include "gfx/particles/GfxRandom.h"

namespace {

/// Above 0, and up to a whole turn.
float WithinOneTurn(float angle)
{
    // The remainder keeps the sign of the input, so -90 degrees becomes 270 and 450 becomes 90. An
    // exact 0 becomes a whole turn, as 0 itself is excluded.
    const float rest = std::fmod(angle, 2 * kPi);
    return rest > 0 ? rest : rest + 2 * kPi;
}

V3DCOLOR RandomColor(V3DCOLOR from, V3DCOLOR to)
{
    if (from == to)
        return from;
    // Channels are drawn in separate statements because the order in which call arguments are
    // evaluated is not fixed; this keeps the random sequence the same everywhere.
    const int alpha = GfxRandomChannel(V3DColorAlpha, from, to);
    const int red = GfxRandomChannel(V3DColorRed, from, to);
    const int green = GfxRandomChannel(V3DColorGreen, from, to);
    return V3DPackARGB(alpha, red, green, GfxRandomChannel(V3DColorBlue, from, to));
}

/// An exchange swaps the ranges of u and v, as in a grid patch; the texture is not turned by it.
GfxQuadCoords CellCoords(const GfxTexAnimation& animation, bool bOnScreen)
{
    // Only two opposite corners of the cell are mapped. The two lists differ in order because
    // screen quads run up the left side and then the right, while quads in space run along the top
    // and then the bottom; each must match its writer.
    const auto [left, top] = animation.Map(0, 0);
    const auto [right, bottom] = animation.Map(1, 1);
    if (bOnScreen)
        return {{{left, bottom}, {left, top}, {right, bottom}, {right, top}}};
    return {{{left, top}, {right, top}, {left, bottom}, {right, bottom}}};
}

} // namespace

// The editor offers each pair of bounds the other way round: width before height, least before most.
std::span<const V3DGFXPhysParticles::Row> V3DGFXPhysParticles::Rows()
{
    static constexpr Row kTable[] = {
        {"ParHeight", kParHeight, "粒子高度", &Look::fHeight, GfxListedAfter{kParWidth}},
        {"ParWidth", kParWidth, "粒子宽度", &Look::fWidth},
        {"ScaleMax", kScaleMax, "最大比例", &Look::fScaleMax, GfxListedAfter{kScaleMin}},
        {"ScaleMin", kScaleMin, "最小比例", &Look::fScaleMin},
        {"RotMax", kRotMax, "最大旋转角度", &Look::fRotMax, GfxListedAfter{kRotMin}},
        {"RotMin", kRotMin, "最小旋转角度", &Look::fRotMin},
        // The file has the colours as signed numbers.
        {"ColorMax: %d", kColorMax, "最大颜色值", &Look::colorMax, GfxListedAfter{kColorMin}},
        {"ColorMin: %d", kColorMin, "最小颜色值", &Look::colorMin},
        {"IsFaceToView", kFaceToView, "朝向视点", &Look::bFaceToView},
    };
    return kTable;
}

void V3DGFXPhysParticles::Release()
{
    // The base gives up the physics object first; resetting the slots then destroys the dummies
    // they own.
    V3DGFXPhysAttacher::Release();
    for (GFX_PHYS_PARTICLE& particle : m_aPool)
        particle = {};
}

bool V3DGFXPhysParticles::Start()
{
    if (m_bStarted)
        return true;
    // The choice is frozen here because the slot is registered for one vertex format.
    // FillVertexBuffer follows this copy, so a later change of bFaceToView cannot make it write
    // vertices of the other format.
    m_bSlotOnScreen = m_look.bFaceToView;
    RegisterSlot(m_bSlotOnScreen ? kGfxScreenFormat : GfxVertex::kFormat, GfxPrimitive::Quads);
    return V3DGFXElement::Start();
}

bool V3DGFXPhysParticles::Stop()
{
    // Marks slots as dead but keeps their dummies, which go when the slot is reused or on Release.
    for (GFX_PHYS_PARTICLE& particle : m_aPool)
        particle.bAlive = false;
    return V3DGFXPhysAttacher::Stop();
}

template <class Visit>
void V3DGFXPhysParticles::ForEachParticle(Visit visit)
{
    // A positive vertex count also proves that the fluid exists, so GetFluid needs no check of its
    // own here.
    const auto ids = GetVertexCount() > 0 ? GetFluid()->GetIds() : std::span<const std::uint32_t>();
    for (std::size_t index = 0; index < ids.size(); ++index) {
        // Two indices are in play: the id selects the slot, which stays the same for a particle's
        // life, while the position in the list selects its entry in the fluid's arrays.
        if (ids[index] < kPoolSize && m_aPool[ids[index]].bAlive)
            visit(m_aPool[ids[index]], index);
    }
}

bool V3DGFXPhysParticles::TickAnimation(std::uint32_t elapsedMs)
{
    if (!V3DGFXPhysAttacher::TickAnimation(elapsedMs) || GetVertexCount() == 0)
        return false;

    const VPhysXFluidObject& fluid = *GetFluid();
    // Deletions come before creations so that an id freed and reused within one tick ends up
    // alive.
    for (const std::uint32_t id : fluid.GetDeletedIds()) {
        if (id < kPoolSize)
            m_aPool[id].bAlive = false;
    }
    for (const std::uint32_t id : fluid.GetCreatedIds()) {
        if (id < kPoolSize)
            Spawn(m_aPool[id]);
    }

    const float lifetime = GetParticleLifetime();
    // The fluid reports the life that is left, so age is the difference: with a lifetime of 10 and
    // 7.5 left, the particle is 2.5 seconds old. Empty arrays leave the old values in place.
    ForEachParticle([&, positions = fluid.GetPositions(), lives = fluid.GetLives()](GFX_PHYS_PARTICLE& particle,
                                                                                    std::size_t index) {
        if (!positions.empty())
            particle.vPos = {positions[index].x, positions[index].y, positions[index].z};
        if (!lives.empty())
            particle.fAge = lifetime - lives[index];
        if (particle.pDummy) {
            // The dummy receives its state before the affectors run, so what they change in colour
            // or scale reaches it on the next tick.
            particle.pDummy->SetDummyState({V3DTranslate(particle.vPos), particle.color, particle.fScale});
            particle.pDummy->TickAsDummy(elapsedMs);
        }
        if (!m_aAffectors.empty())
            Affect(particle, static_cast<float>(elapsedMs) * kGfxSecondsPerMs);
    });
    return true;
}

void V3DGFXPhysParticles::Spawn(GFX_PHYS_PARTICLE& particle)
{
    // Wipes whatever the slot's last particle left, including its dummy, before new values are
    // drawn.
    particle = {};
    particle.bAlive = true;
    particle.fScale = GfxRandomBetween(m_look.fScaleMin, m_look.fScaleMax);
    particle.fAngle = WithinOneTurn(GfxRandomBetween(m_look.fRotMin, m_look.fRotMax));
    particle.color = RandomColor(m_look.colorMin, m_look.colorMax);
    if (GetDummyElement()) {
        // The clone is stopped and started again so that it begins its own run at the particle's
        // birth.
        particle.pDummy = GetDummyElement()->Clone(m_pOwner);
        particle.pDummy->Stop();
        particle.pDummy->Start();
    }
}

void V3DGFXPhysParticles::Affect(GFX_PHYS_PARTICLE& particle, float fSeconds) const
{
    // Affectors work on a key point, so the particle is dressed up as one. Only colour, both
    // scales and the angle are copied back; the age serves as input, since the fluid decides it.
    GFX_CUR_KEY_POINT state{{.color = particle.color, .fScale = particle.fScale, .fRad2D = particle.fAngle},
                            {},
                            particle.fAge,
                            particle.fExtraScale};
    ApplyAffectors(state, fSeconds);
    particle.color = state.color;
    particle.fScale = state.fScale;
    particle.fExtraScale = state.fExtraScale;
    particle.fAngle = WithinOneTurn(state.fRad2D);
}

bool V3DGFXPhysParticles::Render(V3DViewport* pViewport)
{
    if (!IsReadyToDraw())
        return true;
    if (!GetDummyElement()) {
        QueueInSlot();
        return true;
    }

    // With dummies the element's box is the union of theirs, rebuilt on each call.
    m_aabb.Clear();
    ForEachParticle([&](const GFX_PHYS_PARTICLE& particle, std::size_t) {
        if (particle.pDummy) {
            particle.pDummy->Render(pViewport);
            m_aabb.Merge(particle.pDummy->GetAABB());
        }
    });
    return true;
}

int V3DGFXPhysParticles::GetVertexCount() const
{
    // All or nothing: 1024 particles give 1024 quads, while 1025 give 0, which also makes
    // TickAnimation and ForEachParticle pass over the fluid.
    const std::size_t count = GetFluid() ? GetFluid()->GetParticleCount() : 0;
    return count <= kPoolSize ? static_cast<int>(count) * kGfxQuadCorners : 0;
}

int V3DGFXPhysParticles::FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport)
{
    const std::optional<GFX_KEY_POINT> key = GetCurKeyPoint();
    if (!key)
        return 0;

    const GfxScreenQuads screen(*pViewport);
    const GfxQuadCoords coords = CellCoords(m_texAnimation, m_bSlotOnScreen);
    // The corners are computed from the fluid's positions without a further transform, hence the
    // identity matrix.
    if (!m_bSlotOnScreen)
        LoadPaletteMatrix(iPaletteIndex, g_matIdentity);

    m_aabb.Clear();
    int written = 0;
    ForEachParticle([&](const GFX_PHYS_PARTICLE& particle, std::size_t) {
        // The particle's alpha is multiplied by the key point's, as fractions of the channel
        // maximum: half of half leaves about a quarter. Without a colour from FadedByEffect the
        // particle is skipped.
        const V3DCOLOR tinted = m_pOwner->Tinted(particle.color);
        const auto color = FadedByEffect(
            V3DColorWithAlpha(tinted, V3DColorAlpha(tinted) * V3DColorAlpha(key->color) / kColorChannelMax));
        if (!color)
            return;

        // The extra scale is added to the particle's own before the others multiply: effect 1, key
        // point 2 and particle 1.5 + 0.5 give 4, so a half side of 1 becomes 4.
        const float scale = m_pOwner->GetCurScale() * key->fScale * (particle.fScale + particle.fExtraScale);
        const GfxQuadShape shape{m_look.fWidth * scale, m_look.fHeight * scale};
        if (!m_bSlotOnScreen) {
            const GfxQuadCorners corners =
                GfxOrientedQuad(particle.vPos, AxisAngleToQuat(g_vAxisZ, particle.fAngle), shape);
            GfxWriteQuad(corners, iPaletteIndex, *color, coords, static_cast<GfxVertex*>(pVertices) + written);
            for (const V3DVECTOR3& corner : corners)
                m_aabb.AddVertex(corner);
        } else if (const auto quad = screen.Place(particle.vPos, particle.fAngle, shape)) {
            screen.Write(*quad, *color, coords, static_cast<V3DTLVERTEX*>(pVertices) + written, m_aabb);
        } else {
            return;
        }
        // Advances only after a quad was written, so skipped particles leave no gap in the buffer.
        // The result may therefore be less than GetVertexCount, which is the upper limit.
        written += kGfxQuadCorners;
    });
    // Follows the last corner, because centre and extents depend on the finished bounds.
    m_aabb.CompleteCenterExts();
    s_nDrawn += written / kGfxQuadCorners;
    return written;
}
