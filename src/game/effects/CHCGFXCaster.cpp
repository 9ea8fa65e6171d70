#include "game/effects/CHCGFXCaster.h"

#include "TBFWEditorLib/library/FWEditor.h"
#include "foundation/log/VLogOutput.h"
#include "gfx/resources/GfxResMan.h"

namespace {

constexpr float kSlowestSpeed = 0.001f;

} // namespace

// The fireworks library lives as long as the caster. A folder without its assembly list leaves it off, and the
// preview runs without fireworks.
CHCGFXCaster::CHCGFXCaster(GfxResMan& resources) : m_resources(resources)
{
    FWEditorInit(m_resources.GetDevice());
}

CHCGFXCaster::~CHCGFXCaster()
{
    m_effects.clear();
    FWEditorRelease();
}

int CHCGFXCaster::LoadGFXEx(const char* szFile)
{
    std::unique_ptr<V3DGFXEx> pEffect = m_resources.LoadGfx(m_resources.GetDevice(), szFile);
    if (!pEffect) {
        VLogOutput(kLogError, "CHCGFXCaster::LoadGFXEx, Failed to load GFX %s", szFile);
        return kNoGfx;
    }
    m_effects.put(++m_hLast, std::move(pEffect));
    return m_hLast;
}

V3DGFXEx* CHCGFXCaster::FindGFXEx(int hGfx) const
{
    const auto* ppEffect = m_effects.get(hGfx);
    return ppEffect ? ppEffect->get() : nullptr;
}

bool CHCGFXCaster::PlayGFXEx(int hGfx, const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp,
                             float fScale, float fAlpha, float fSpeed)
{
    V3DGFXEx* pEffect = FindGFXEx(hGfx);
    if (!pEffect)
        return false;

    pEffect->SetParentMatrix(V3DTransformMatrix(vDir, vUp, vPos));
    pEffect->SetScale(fScale);
    pEffect->SetAlpha(fAlpha);
    if (fSpeed > kSlowestSpeed)
        pEffect->SetPlaySpeed(fSpeed);
    pEffect->Start();
    return true;
}

void CHCGFXCaster::ReleaseGFXEx(int hGfx, bool bRecycle)
{
    if (auto* ppEffect = m_effects.get(hGfx); ppEffect && bRecycle)
        m_resources.ReleaseGfx(std::move(*ppEffect));
    m_effects.erase(hGfx);
}

bool CHCGFXCaster::Tick(std::uint32_t dwDeltaTime)
{
    for (auto at = m_effects.begin(); at != m_effects.end();) {
        auto& [hGfx, pEffect] = *at;
        if (pEffect->IsStopped()) {
            m_resources.ReleaseGfx(std::move(pEffect));
            at = m_effects.erase(at);
        } else {
            pEffect->TickAnimation(dwDeltaTime);
            ++at;
        }
    }
    return true;
}

void CHCGFXCaster::Render()
{
    for (const auto& [hGfx, pEffect] : m_effects)
        m_resources.QueueGfx(*pEffect);
}
