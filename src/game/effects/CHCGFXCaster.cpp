/*
 * Keeps loose effects in a table by handle and firework groups in a list, advances both in Tick
 * and queues both in Render. LoadGFXEx gets an effect from the resource manager, PlayGFXEx places
 * and starts it, and it leaves through ReleaseGFXEx or in the first tick that finds it stopped.
 * Loading and playing therefore belong between the same two ticks.
 */
#include "game/effects/CHCGFXCaster.h"

#include "TBFWEditorLib/library/FWEditor.h"
#include "TBFWEditorLib/library/FWFireworkData.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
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
    // The groups and compositions must be gone before the fireworks library is released below.
    Clear();
    m_effects.clear();
    FWEditorRelease();
}

void CHCGFXCaster::AddFireworkGroup(std::unique_ptr<FWFireworkGroup> pGroup)
{
    m_groups.push_back(std::move(pGroup));
}

void CHCGFXCaster::AddFireworkData(std::unique_ptr<FWFireworkData> pData)
{
    m_compositions.push_back(std::move(pData));
}

void CHCGFXCaster::Clear()
{
    for (const std::unique_ptr<FWFireworkGroup>& pGroup : m_groups)
        pGroup->Stop();
    // The groups go before the compositions they were built from.
    m_groups.clear();
    m_compositions.clear();
}

int CHCGFXCaster::LoadGFXEx(const char* szFile)
{
    std::unique_ptr<V3DGFXEx> pEffect = m_resources.LoadGfx(m_resources.GetDevice(), szFile);
    if (!pEffect) {
        VLogOutput(kLogError, "CHCGFXCaster::LoadGFXEx, Failed to load GFX %s", szFile);
        return kNoGfx;
    }
    // The counter is raised before use, so handles start at 1 and kNoGfx names no effect. A failed
    // load uses up no number.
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
    // A speed of 0.001 or less, negative ones included, leaves the effect's own speed alone.
    if (fSpeed > kSlowestSpeed)
        pEffect->SetPlaySpeed(fSpeed);
    pEffect->Start();
    return true;
}

void CHCGFXCaster::ReleaseGFXEx(int hGfx, bool bRecycle)
{
    // Recycling moves the effect back to the resource manager. Without it, erasing the entry
    // destroys the effect.
    if (auto* ppEffect = m_effects.get(hGfx); ppEffect && bRecycle)
        m_resources.ReleaseGfx(std::move(*ppEffect));
    m_effects.erase(hGfx);
}

bool CHCGFXCaster::Tick(std::uint32_t dwDeltaTime)
{
    TickEffects(dwDeltaTime);
    TickFireworks(dwDeltaTime);
    return true;
}

void CHCGFXCaster::TickEffects(std::uint32_t dwDeltaTime)
{
    for (auto at = m_effects.begin(); at != m_effects.end();) {
        auto& [hGfx, pEffect] = *at;
        // Tested before the tick, so an effect that ends during this tick can still be found by
        // its handle until the next one.
        if (pEffect->IsStopped()) {
            m_resources.ReleaseGfx(std::move(pEffect));
            // The entry holds a null pointer after the move and has to go at once, since Render
            // dereferences what it finds in the table.
            at = m_effects.erase(at);
        } else {
            pEffect->TickAnimation(dwDeltaTime);
            ++at;
        }
    }
}

// A group stops its effects itself once its time is up, and is then thrown away in the same tick. An empty group is
// never all stopped, so it stays.
void CHCGFXCaster::TickFireworks(std::uint32_t dwDeltaTime)
{
    for (const std::unique_ptr<FWFireworkGroup>& pGroup : m_groups)
        pGroup->Tick(dwDeltaTime);
    std::erase_if(m_groups, [](const std::unique_ptr<FWFireworkGroup>& pGroup) {
        return pGroup->IsAllInState(GfxState::Stopped);
    });
}

void CHCGFXCaster::Render()
{
    for (const auto& [hGfx, pEffect] : m_effects)
        m_resources.QueueGfx(*pEffect);
    for (const std::unique_ptr<FWFireworkGroup>& pGroup : m_groups)
        pGroup->QueueForRender(m_resources);
}
