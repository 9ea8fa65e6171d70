/*
 * Keeps a started effect in place on the model, feeds its elements from hooks and commands, and
 * gives it back when the instance dies. Tick sets placement, alpha and scale, then lets
 * ApplyBindings run. If a trail binding takes over there, DriveTrail advances the effect on the
 * trail's own clock; otherwise Tick advances it. FeedTrail fills in the points between two frames.
 */
#include "models/instances/CHCGfxEventInst.h"

#include "gfx/core/V3DGFXElement.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/property/GFX_PROPERTY.h"
#include "gfx/resources/GfxResMan.h"
#include "models/CHCModel.h"
#include "models/actions/CHCCombineActPlayer.h"
#include "models/events/CHCChildActEvent.h"
#include "skin/skeleton/V3DBone.h"
#include "skin/skeleton/V3DSkeletonHook.h"

namespace {

/// Gives the element what that parameter takes from a hook.
void BindHook(V3DGFXElement& element, int iParam, V3DSkeletonHook& hook)
{
    // Trail and bolt ends take the position from the hook's own matrix, arc ends from its absolute
    // one.
    switch (iParam) {
    case hcm::param::kTrailPos1:
    case hcm::param::kTrailPos2:
    case hcm::param::kBoltPos1:
    case hcm::param::kBoltPos2:
        if (element.NeedsParam(iParam))
            element.SetParam(iParam, GFX_PROPERTY(hook.GetHookTM().GetPosition()));
        break;
    case hcm::param::kArcStart:
    case hcm::param::kArcEnd:
        if (element.NeedsParam(iParam))
            element.SetParam(iParam, GFX_PROPERTY(hook.GetAbsoluteTM().GetPosition()));
        break;
    case hcm::param::kBoneMatrix:
        // A hook without a bone leaves the element as it was.
        if (const V3DBone* pBone = hook.GetBonePtr())
            element.SetParam(iParam, GFX_PROPERTY(pBone->GetAbsoluteTM()));
        break;
    }
}

} // namespace

CHCGfxEventInst::CHCGfxEventInst(const CHCGfxEvent& event, CHCCombineActPlayer& player, std::unique_ptr<V3DGFXEx> pGfx)
    : CHCEventInst(player), m_event(event), m_pGfx(std::move(pGfx))
{
}

CHCGfxEventInst::~CHCGfxEventInst()
{
    // The event decides between fading and releasing, so it has to outlive the instance.
    m_event.GiveBack(std::move(m_pGfx));
}

bool CHCGfxEventInst::IsFinished() const
{
    return m_pGfx->IsStopped();
}

void CHCGfxEventInst::Stop()
{
    m_pGfx->Stop();
}

void CHCGfxEventInst::Render(V3DViewport*)
{
    GetGfxResMan()->QueueGfx(*m_pGfx);
}

void CHCGfxEventInst::Tick(CHCModel& model, std::uint32_t dwDeltaTime)
{
    // An unbound effect is placed on its first tick only, a bound one on every tick. This stands
    // before the stopped test, so a bound effect keeps its place up to date even after Stop.
    if (m_bPlacePending) {
        m_pGfx->SetParentMatrix(m_event.GetPlacement(model, m_event.m_bRelToModel));
        m_bPlacePending = m_event.m_bBindParent;
    }
    if (m_pGfx->IsStopped())
        return;

    // Worked out from the event's alpha each time, so it does not compound: 0.8 at an opacity of
    // 0.5 gives 0.4.
    if (m_event.m_bUseModelAlpha && model.GetSkinModel())
        m_pGfx->SetAlpha(m_event.m_fAlpha * model.GetSkinOpacity());
    if (model.IsGfxScaleChanged())
        m_pGfx->SetScale(m_event.m_fScale * model.GetGfxScale());
    // A trail that took over has already dealt with this frame's time; ticking here as well would
    // advance the effect twice.
    if (!ApplyBindings(model, dwDeltaTime))
        m_pGfx->TickAnimation(dwDeltaTime);
}

bool CHCGfxEventInst::ApplyBindings(const CHCModel& model, std::uint32_t dwDeltaTime)
{
    for (const CHCGfxParam& param : m_event.m_aParams) {
        if (param.m_bIsCommand) {
            // An empty value is not passed on, so the element keeps the last one it got.
            if (const GFX_PROPERTY value = model.GetHookParam(param.m_strData); !value.IsEmpty())
                m_pGfx->SetElementParam(param.m_strElement, param.m_iParamId, value);
            continue;
        }

        V3DGFXElement* pElement = m_pGfx->FindElement(param.m_strElement);
        if (!pElement)
            break;
        V3DSkeletonHook* pHook = model.FindHook(param.m_strData);
        if (!pHook)
            continue;

        // The data type is the parameter that the hook feeds. The two that only name a hook in text files (see
        // CHCGfxParam::NamesHook) feed none, like any other type that is no parameter.
        if (param.m_iDataType != hcm::param::kTrailMatrix)
            BindHook(*pElement, param.m_iDataType, *pHook);
        else if (DriveTrail(*pElement, *pHook, dwDeltaTime))
            return true;
    }
    return false;
}

bool CHCGfxEventInst::DriveTrail(V3DGFXElement& element, const V3DSkeletonHook& hook, std::uint32_t dwDeltaTime)
{
    const CHCChildActEvent* pTrail = m_player.GetChildEvent();
    if (!pTrail)
        return false;
    // Returning true without a tick holds the effect still for this frame.
    if (!pTrail->m_bTrail)
        return true;
    // A time equal to the span still gets its step; only a later one stops the effect. False then
    // leaves the tick to the caller.
    if (m_dwTrailTime > pTrail->m_dwTrailSpan) {
        m_pGfx->Stop();
        return false;
    }
    // Returns before the first step is marked as taken, so a frame of no length does not use up
    // the catching up.
    if (dwDeltaTime == 0) {
        m_pGfx->TickAnimation(0);
        return true;
    }

    // The first step catches up with the parent's event. Whether it has been taken is kept apart from the time, since
    // a parent's event that started just now leaves the time at zero, and the trail would never move on.
    const std::uint32_t dwFrom = m_dwTrailTime;
    // With a time offset of 120 and frames of 16 ms, the first step goes from 0 to 120 and the
    // next to 136.
    m_dwTrailTime += std::exchange(m_bTrailStarted, true) ? dwDeltaTime : m_player.GetTimeOffset();
    if (!m_pGfx->TickAnimation(m_dwTrailTime - dwFrom))
        return true;

    if (element.NeedsParam(hcm::param::kTrailHook)) {
        element.SetParam(hcm::param::kTrailHook, GFX_PROPERTY(hook.GetHookTM()));
        element.SetParam(hcm::param::kTrailSpan, GFX_PROPERTY(pTrail->m_dwTrailSpan));
    }
    FeedTrail(element, *pTrail, dwFrom, m_dwTrailTime);
    if (const CHCModel* pParent = m_player.GetParentModel())
        element.SetParam(hcm::param::kTrailParent, GFX_PROPERTY(pParent->GetBodyTM()));
    return true;
}

void CHCGfxEventInst::FeedTrail(V3DGFXElement& element, const CHCChildActEvent& trail, std::uint32_t dwFrom,
                                std::uint32_t dwTo) const
{
    const auto feed = [&](std::uint32_t dwTime) {
        const std::optional<V3DMATRIX4> matrix = trail.GetTrailMatrix(dwTime);
        if (matrix) {
            // The age counts back from the end of the step, so the newest point has age 0.
            element.SetParam(hcm::param::kTrailAge, GFX_PROPERTY(dwTo - dwTime));
            element.SetParam(hcm::param::kTrailMatrix, GFX_PROPERTY(*matrix));
        }
        return matrix.has_value();
    };

    constexpr std::uint32_t kStep = CHCChildActEvent::kSegmentMs;
    // Rounds up to a multiple of the step, so points lie on a fixed grid whatever the frame rate.
    // If the step were 20, going from 50 to 95 would feed 60, 80 and then 95, with ages 35, 15 and
    // 0.
    std::uint32_t dwTime = (dwFrom + kStep - 1) / kStep * kStep;
    while (dwTime < dwTo && feed(dwTime))
        dwTime += kStep;
    // The loop stops short of `dwTo`, so the end is fed once, even when a grid point had no
    // matrix.
    feed(dwTo);
}
