/*
 * Fills a group with the effects of a composition and drives them as one. Build reads the rise
 * from the launch stage, then lets the glyphs and the launch add their effects to the group. Start
 * stamps the time from which Tick measures the group's life, and a pause does not move that stamp.
 */
#include "TBFWEditorLib/library/FWFireworkGroup.h"

#include "TBFWEditorLib/assembly/FWAssemblyProfile.h"
#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/fireworks/FWFirework.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "foundation/time/VTime.h"
#include "gfx/resources/GfxResMan.h"
#include "platform/os/Gbk.h"

#include <optional>

namespace {

// Both names are lookup keys into the launch profile; if either is not found there, Build fails.
constexpr char kRiseTime[] = "上升时间";
constexpr char kRiseDistance[] = "上升距离";
/// A shorter rise has no launch effect of its own. A float, so that a rise of 0.1 has none.
constexpr float kShortestLaunch = 0.1f;

std::optional<float> FindRise(FWAssemblyProfile& profile, const char* szName)
{
    const FWOutterProperty* pProperty = profile.GetProperties().FindByName(Gbk(szName));
    if (!pProperty)
        return std::nullopt;
    return pProperty->GetValue().ToFloat();
}

} // namespace

FWFireworkGroup::~FWFireworkGroup()
{
    ReleaseEffects();
}

void FWFireworkGroup::ReleaseEffects()
{
    while (!m_effects.IsEmpty())
        m_effects.RemoveHead()->Release();
}

bool FWFireworkGroup::Build(FWDoc& doc)
{
    // The old effects go first, so a build that fails further down leaves none of the previous
    // composition behind.
    ReleaseEffects();
    FWFirework& launch = *doc.GetLaunchGlyph().GetFirework();
    const std::optional<float> riseTime = FindRise(launch.GetProfile(), kRiseTime);
    if (!riseTime)
        return false;
    const std::optional<float> riseDistance = FindRise(launch.GetProfile(), kRiseDistance);
    if (!riseDistance)
        return false;

    // The translation stands on the left, so with row vectors it acts before the world matrix: the
    // rise runs along the document's own y axis.
    const V3DMATRIX4 placement = V3DTranslate(0.0f, *riseDistance, 0.0f) * doc.GetWorldMatrix();
    if (!doc.GetGlyphList().AddToGroup(*this, placement, *riseTime))
        return false;
    return *riseTime > kShortestLaunch ? launch.AddToGroup(*this, doc.GetLaunchMatrix(), 0.0f) : true;
}

bool FWFireworkGroup::Tick(std::uint32_t elapsedMs)
{
    // Unsigned subtraction stays right when the millisecond counter wraps: a start at 0xFFFFFF00
    // and a present time of 0x100 give 0x200, which is 512 ms.
    const bool alive = VGetMilliSecond32() - m_dwStartTime <= kLifeMs;
    for (const std::unique_ptr<V3DGFXEx>& pEffect : m_effects) {
        if (alive)
            pEffect->TickAnimation(elapsedMs);
        else
            pEffect->Stop();
    }
    return true;
}

bool FWFireworkGroup::Start(bool bRestart)
{
    m_dwStartTime = VGetMilliSecond32();
    for (const std::unique_ptr<V3DGFXEx>& pEffect : m_effects) {
        if (bRestart)
            pEffect->Start(true);
        else
            pEffect->Resume();
    }
    return true;
}

bool FWFireworkGroup::Pause()
{
    for (const std::unique_ptr<V3DGFXEx>& pEffect : m_effects) {
        if (pEffect->GetState() == GfxState::Playing)
            pEffect->Pause();
    }
    return true;
}

void FWFireworkGroup::Stop()
{
    for (const std::unique_ptr<V3DGFXEx>& pEffect : m_effects)
        pEffect->Stop();
}

bool FWFireworkGroup::IsAllInState(GfxState state) const
{
    // Without this check the loop would find no mismatch and an empty group would pass for every
    // state.
    if (m_effects.IsEmpty())
        return false;
    for (const std::unique_ptr<V3DGFXEx>& pEffect : m_effects) {
        if (pEffect->GetState() != state)
            return false;
    }
    return true;
}

void FWFireworkGroup::QueueForRender(GfxResMan& manager) const
{
    for (const std::unique_ptr<V3DGFXEx>& pEffect : m_effects)
        manager.QueueGfx(*pEffect);
}

void FWFireworkGroup::AddEffect(std::unique_ptr<V3DGFXEx> pEffect)
{
    FW_ASSERT(pEffect);
    m_effects.AddTail(std::move(pEffect));
}
