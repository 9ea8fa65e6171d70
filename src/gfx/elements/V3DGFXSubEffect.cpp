#include "gfx/elements/V3DGFXSubEffect.h"

#include "foundation/log/VLogOutput.h"
#include "foundation/record/LoadScopes.h"
#include "foundation/record/Record.h"
#include "gfx/resources/GfxResMan.h"
#include "platform/os/Gbk.h"

namespace {

constexpr std::uint32_t kFirstVersionWithOutColor = 47;
constexpr std::uint32_t kFirstVersionWithLoop = 56;

/// Particles start their sub-effects in mid-play, so the files around one are not those that are being loaded.
bool MayNest(const V3DGFXEx& inner, const V3DGFXEx* pOuter)
{
    for (std::size_t depth = 0; pOuter; pOuter = pOuter->GetEnclosingEffect()) {
        if (++depth > ScopedFileVisit::kMaxDepth || os::EqualsNoCase(pOuter->GetFileName(), inner.GetFileName()))
            return false;
    }
    return true;
}

} // namespace

void V3DGFXSubEffect::Fields(Record& record)
{
    record.Field("GfxPath", m_strPath);
    if (record.TextSince(kFirstVersionWithOutColor))
        record.Field("OutColor", m_bOutColor);
    if (record.TextSince(kFirstVersionWithLoop))
        record.Field("LoopFlag", m_bLoop);
}

void V3DGFXSubEffect::Properties(GfxPropertyAccess& access)
{
    if (access.Field(kGfxPath, m_strPath, GfxValueType::EffectPath))
        DropEffect();
    access.Field(kOutColor, m_bOutColor);
    access.Field(kLoop, m_bLoop);
    V3DGFXElement::Properties(access);
}

std::unique_ptr<V3DGFXElement> V3DGFXSubEffect::Clone(V3DGFXEx* pOwner) const
{
    auto pCopy = std::make_unique<V3DGFXSubEffect>(pOwner);
    pCopy->CopyFrom(*this);
    pCopy->m_strPath = m_strPath;
    pCopy->m_bOutColor = m_bOutColor;
    pCopy->m_bLoop = m_bLoop;
    return pCopy;
}

bool V3DGFXSubEffect::Start()
{
    m_bStarted = m_bStarted || LoadEffect();
    if (m_bStarted)
        m_pEffect->Start();
    return true;
}

bool V3DGFXSubEffect::LoadEffect()
{
    m_pEffect = m_strPath.IsEmpty() ? nullptr : GetGfxResMan()->LoadGfx(m_pDevice, m_strPath);
    if (m_pEffect && !MayNest(*m_pEffect, m_pOwner)) {
        VLogOutput(kLogError, "V3DGFXSubEffect::Start, %s is nested in itself or too deeply", m_strPath.c_str());
        m_pEffect.reset();
    }
    if (m_pEffect)
        m_pEffect->SetEnclosingEffect(m_pOwner);
    return m_pEffect != nullptr;
}

void V3DGFXSubEffect::DropEffect()
{
    if (m_pEffect)
        m_pEffect->Stop();
    m_pEffect.reset();
    m_bStarted = false;
}

bool V3DGFXSubEffect::Pause()
{
    if (m_bStarted)
        m_pEffect->Pause();
    return m_bStarted;
}

bool V3DGFXSubEffect::Resume()
{
    if (m_bStarted)
        m_pEffect->Resume();
    return m_bStarted;
}

bool V3DGFXSubEffect::Stop()
{
    const bool wasStarted = m_bStarted;
    V3DGFXElement::Stop();
    DropEffect();
    return wasStarted;
}

void V3DGFXSubEffect::Release()
{
    DropEffect();
    V3DGFXElement::Release();
}

void V3DGFXSubEffect::ResetState()
{
    if (m_bLoop && m_pEffect)
        m_pEffect->ResetElementStates();
}

bool V3DGFXSubEffect::TickAnimation(std::uint32_t elapsedMs)
{
    const bool active = V3DGFXElement::TickAnimation(elapsedMs);
    const bool waitsForBind = GetBindElement() && !GetBindElement()->GetKeyPointSet().HasCurKeyPoint();
    if (!m_bStarted || !(active || waitsForBind))
        return false;

    const std::optional<GFX_KEY_POINT> key = active ? GetCurKeyPoint() : m_track.GetCurKeyPoint();
    m_pEffect->SetAlpha(key ? GetOpacity(*key) : 0.0f);
    if (active && key)
        TickEffect(GetWorldMatrix(*key), m_pOwner->GetCurScale() * key->fScale, elapsedMs);
    return true;
}

void V3DGFXSubEffect::TickAsDummy(std::uint32_t elapsedMs)
{
    if (!m_bStarted)
        return;
    m_pEffect->SetAlpha(static_cast<float>(V3DColorAlpha(m_dummyState.color)) / kColorChannelMax);
    TickEffect(m_dummyState.matrix, m_dummyState.fScale, elapsedMs);
}

void V3DGFXSubEffect::TickEffect(const V3DMATRIX4& placement, float fScale, std::uint32_t elapsedMs)
{
    m_pEffect->SetScale(fScale);
    m_pEffect->SetParentMatrix(placement);
    m_pEffect->TickAnimation(elapsedMs);
}

bool V3DGFXSubEffect::Render(V3DViewport* pViewport)
{
    if (!IsShowing())
        return true;
    PassColorDown();
    m_pEffect->Render(pViewport);
    m_aabb = m_pEffect->GetWorldAABB();
    return true;
}

void V3DGFXSubEffect::PassColorDown()
{
    if (!m_bOutColor)
        m_pEffect->SetOuterColor(m_pOwner->GetOuterColor());
    else if (IsDummy())
        m_pEffect->SetOuterColor(V3DCOLORVALUE(m_dummyState.color));
    else if (const std::optional<GFX_KEY_POINT> key = GetCurKeyPoint())
        m_pEffect->SetOuterColor(V3DCOLORVALUE(key->color));
}
