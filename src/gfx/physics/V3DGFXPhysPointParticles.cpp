#include "gfx/physics/V3DGFXPhysPointParticles.h"

#include "VPhysXIntegration/objects/VPhysXFluidObject.h"
#include "engine/device/V3DDevice.h"
#include "foundation/record/Record.h"

void V3DGFXPhysPointParticles::Fields(Record& record)
{
    V3DGFXPhysAttacher::Fields(record);
    record.Field("IsFade", m_bFade);
    record.Field("FadeTime", m_fFadeTime);
    record.Field("PointSize", m_sprite.fSize);
    record.Field("ScaleA", m_sprite.fScaleA);
    record.Field("ScaleB", m_sprite.fScaleB);
    record.Field("ScaleC", m_sprite.fScaleC);
}

void V3DGFXPhysPointParticles::Properties(GfxPropertyAccess& access)
{
    access.Field(kPointSize, m_sprite.fSize);
    access.Field(kScaleA, m_sprite.fScaleA);
    access.Field(kScaleB, m_sprite.fScaleB);
    access.Field(kScaleC, m_sprite.fScaleC);
    access.Field(kIsFade, m_bFade);
    access.Field(kFadeTime, m_fFadeTime);
    V3DGFXElement::Properties(access);
}

std::unique_ptr<V3DGFXElement> V3DGFXPhysPointParticles::Clone(V3DGFXEx* pOwner) const
{
    auto pCopy = std::make_unique<V3DGFXPhysPointParticles>(pOwner);
    pCopy->CopyPhysicsFrom(*this);
    pCopy->m_bFade = m_bFade;
    pCopy->m_fFadeTime = m_fFadeTime;
    pCopy->m_sprite = m_sprite;
    return pCopy;
}

bool V3DGFXPhysPointParticles::Start()
{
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
    const float fromNearEnd = fLifeLeft < m_fFadeTime ? fLifeLeft : fLifetime - fLifeLeft;
    return fromNearEnd < m_fFadeTime ? fromNearEnd / m_fFadeTime : 1;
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
    m_aabb.Clear();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float fade = m_bFade && !lives.empty() ? FadeAt(lives[i], lifetime) : 1;
        const int alpha = V3DClampChannel(static_cast<float>(V3DColorAlpha(*color)) * fade);
        const V3DVECTOR3 position(positions[i].x, positions[i].y, positions[i].z);
        static_cast<Point*>(pVertices)[i] = {position, V3DColorWithAlpha(*color, alpha)};
        m_aabb.AddVertex(position);
    }
    m_aabb.CompleteCenterExts();
    return static_cast<int>(positions.size());
}
