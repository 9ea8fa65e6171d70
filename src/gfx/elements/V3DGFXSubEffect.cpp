/*
 * Runs a nested effect as a single element. Start loads and starts it, each tick hands down
 * opacity, scale and matrix before the nested effect's own tick, and Render hands down the colour
 * before drawing. m_bStarted vouches for m_pEffect: it is set only after a successful load, and
 * DropEffect clears both, so methods that have tested the flag use the pointer directly.
 */
#include "gfx/elements/V3DGFXSubEffect.h"

#include "foundation/log/VLogOutput.h"
#include "foundation/record/LoadScopes.h"
#include "gfx/resources/GfxResMan.h"
#include "platform/os/Gbk.h"

namespace {

constexpr std::uint32_t kFirstVersionWithOutColor = 47;
constexpr std::uint32_t kFirstVersionWithLoop = 56;

/// Particles start their sub-effects in mid-play, so the files around one are not those that are being loaded.
bool MayNest(const V3DGFXEx& inner, const V3DGFXEx* pOuter)
{
    // Walks outward from the owner and refuses a file that is already around it, whatever its
    // case. If A holds B and B holds A, the inner A meets B first and then A, and is refused. A
    // chain deeper than kMaxDepth is refused as well.
    for (std::size_t depth = 0; pOuter; pOuter = pOuter->GetEnclosingEffect()) {
        if (++depth > ScopedFileVisit::kMaxDepth || os::EqualsNoCase(pOuter->GetFileName(), inner.GetFileName()))
            return false;
    }
    return true;
}

} // namespace

std::span<const V3DGFXSubEffect::Row> V3DGFXSubEffect::Rows()
{
    static constexpr Row kTable[] = {
        {"GfxPath", kGfxPath, "效果路径", &Source::strPath, GfxShownAs(GfxValueType::EffectPath)},
        {"OutColor", kOutColor, "使用外部色彩", &Source::bOutColor, GfxTextSince(kFirstVersionWithOutColor)},
        {"LoopFlag", kLoop, "循环重新播放", &Source::bLoop, GfxTextSince(kFirstVersionWithLoop)},
    };
    return kTable;
}

void V3DGFXSubEffect::Properties(GfxPropertyAccess& access)
{
    // Only a new path drops the effect; reading the path or setting another property leaves it
    // playing. The next Start loads the new file.
    GfxElementOf::Properties(access);
    if (access.WasSet() && access.GetId() == kGfxPath)
        DropEffect();
}

bool V3DGFXSubEffect::Start()
{
    // An effect that is already loaded is kept and merely started again.
    m_bStarted = m_bStarted || LoadEffect();
    if (m_bStarted)
        m_pEffect->Start();
    return true;
}

bool V3DGFXSubEffect::LoadEffect()
{
    m_pEffect = m_source.strPath.IsEmpty() ? nullptr : GetGfxResMan()->LoadGfx(m_pDevice, m_source.strPath);
    // This comes after the load because it needs the file name of the loaded effect.
    if (m_pEffect && !MayNest(*m_pEffect, m_pOwner)) {
        VLogOutput(kLogError, "V3DGFXSubEffect::Start, %s is nested in itself or too deeply", m_source.strPath.c_str());
        m_pEffect.reset();
    }
    // Sub-effects further in follow this link in MayNest, so it has to be set before Start reaches
    // them.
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
    // Read first, because DropEffect clears the flag.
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
    // Without the loop flag the nested effect plays on across the passes of the key points.
    if (m_source.bLoop && m_pEffect)
        m_pEffect->ResetElementStates();
}

bool V3DGFXSubEffect::TickAnimation(std::uint32_t elapsedMs)
{
    const bool active = V3DGFXElement::TickAnimation(elapsedMs);
    // While the element it is bound to has no current key point, this one stays alive although its
    // own tick failed.
    const bool waitsForBind = GetBindElement() && !GetBindElement()->GetKeyPointSet().HasCurKeyPoint();
    if (!m_bStarted || !(active || waitsForBind))
        return false;

    // A waiting element takes the key point from its own track, and only for the opacity: the
    // nested effect is not ticked, so it stands still. With no key point at all it becomes
    // invisible.
    const std::optional<GFX_KEY_POINT> key = active ? GetCurKeyPoint() : m_track.GetCurKeyPoint();
    m_pEffect->SetAlpha(key ? GetOpacity(*key) : 0.0f);
    // Scales multiply: an effect at 2 with a key point at 0.5 runs the nested one at 1.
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
    // Scale and matrix go in before the tick, so that the nested elements are placed by this
    // frame's values.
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
    // Without bOutColor the colour from outside the owner passes through and the key point's
    // colour is ignored. With it, a dummy's colour comes before the key point's, and when there is
    // no key point the colour set earlier stays.
    if (!m_source.bOutColor)
        m_pEffect->SetOuterColor(m_pOwner->GetOuterColor());
    else if (IsDummy())
        m_pEffect->SetOuterColor(V3DCOLORVALUE(m_dummyState.color));
    else if (const std::optional<GFX_KEY_POINT> key = GetCurKeyPoint())
        m_pEffect->SetOuterColor(V3DCOLORVALUE(key->color));
}
