/*
 * Draws the particles of a fluid as point sprites whose vertices are rebuilt from the fluid's
 * positions. `Start` registers a slot for that vertex format, `Render` merely queues the element
 * there, and `FillVertexBuffer` later writes one `Point` per particle. A missing fluid gives a
 * count of 0 and no vertices.
 */
#include "gfx/physics/V3DGFXPhysPointParticles.h"

#include "VPhysXIntegration/objects/VPhysXFluidObject.h"
#include "engine/device/V3DDevice.h"

std::span<const V3DGFXPhysPointParticles::Row> V3DGFXPhysPointParticles::Rows()
{
    // `GfxRowFields` transfers rows in this order, so reordering them changes the file layout.
    static constexpr Row kTable[] = {
        // The editor offers the fade after the size.
        {"IsFade", kIsFade, "淡入淡出", &Look::bFade, GfxListedAfter{kScaleC}},
        {"FadeTime", kFadeTime, "淡入淡出时间", &Look::fFadeTime, GfxListedAfter{kIsFade}},
        {"PointSize", kPointSize, "粒子大小", &Look::fSize},
        {"ScaleA", kScaleA, "缩放因子A", &Look::fScaleA},
        {"ScaleB", kScaleB, "缩放因子B", &Look::fScaleB},
        {"ScaleC", kScaleC, "缩放因子C", &Look::fScaleC},
    };
    return kTable;
}

bool V3DGFXPhysPointParticles::Start()
{
    // The stride must match the declared format, a position followed by a diffuse colour.
    if (!m_bStarted)
        RegisterSlot(MakeSlotKey(gpu::kVertexXYZ | gpu::kVertexDiffuse, GfxPrimitive::PointSprites), sizeof(Point));
    return V3DGFXElement::Start();
}

bool V3DGFXPhysPointParticles::Render(V3DViewport*)
{
    if (IsReadyToDraw())
        QueueInSlot();
    return true;
}

int V3DGFXPhysPointParticles::GetVertexCount() const
{
    return GetFluid() ? static_cast<int>(GetFluid()->GetPositions().size()) : 0;
}

float V3DGFXPhysPointParticles::FadeAt(float fLifeLeft, float fLifetime) const
{
    // Takes the time to the nearer end of the life. With a fade time of 1 and a lifetime of 5, 0.5
    // left gives 0.5, 4.75 left gives 0.25 and 3 left gives 1. A fade time of 0 gives 1 for a life
    // from 0 to the lifetime, without dividing.
    const float fromNearEnd = fLifeLeft < m_look.fFadeTime ? fLifeLeft : fLifetime - fLifeLeft;
    return fromNearEnd < m_look.fFadeTime ? fromNearEnd / m_look.fFadeTime : 1;
}

int V3DGFXPhysPointParticles::FillVertexBuffer(void* pVertices, int, V3DViewport*)
{
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    const std::optional<V3DCOLOR> color = key ? FadedByEffect(key->color) : std::nullopt;
    if (!color || !GetFluid())
        return 0;

    // The points are in the world, whatever was drawn before them.
    m_pDevice->SetWorldMatrix(g_matIdentity);
    const auto positions = GetFluid()->GetPositions();
    const auto lives = GetFluid()->GetLives();
    const float lifetime = GetParticleLifetime();
    // The box is rebuilt from these positions on each fill that gets this far; an early return
    // leaves it as it was.
    m_aabb.Clear();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // `lives` is read by the index of the position; a fluid that gives none has its particles
        // drawn unfaded.
        const float fade = m_look.bFade && !lives.empty() ? FadeAt(lives[i], lifetime) : 1;
        const int alpha = V3DClampChannel(static_cast<float>(V3DColorAlpha(*color)) * fade);
        const V3DVECTOR3 position(positions[i].x, positions[i].y, positions[i].z);
        static_cast<Point*>(pVertices)[i] = {position, V3DColorWithAlpha(*color, alpha)};
        m_aabb.AddVertex(position);
    }
    m_aabb.CompleteCenterExts();
    return static_cast<int>(positions.size());
}
