/*
 * Plays a sequence of base actions against one millisecond clock, m_dwTime. The constructor draws
 * the plan, Play rewinds the clock, and Tick moves it on and steps through the plan, handing
 * entries that are due to the skin model. FireEvents follows Tick and holds the action's event
 * list against the same clock, so both need the same step. A repeated base action turns the clock
 * back and a new cycle sets it to 0, because start times count from the start of the cycle.
 */
#include "models/actions/CHCCombineActPlayer.h"

#include "foundation/random/VRandom.h"
#include "models/CHCModel.h"
#include "models/events/CHCChildActEvent.h"
#include "models/instances/CHCEventInst.h"
#include "skin/model/V3DSkinModel.h"

#include <algorithm>

CHCCombineActPlayer::CHCCombineActPlayer(const CHCCombineAct& action, CHCModel& model)
    : m_action(action), m_model(model), m_iTransTime(CHCModel::kDefaultTransitionMs)
{
    m_aPlan.reserve(action.GetBaseActs().size());
    // The counts are drawn once per player, so the further cycles that EndCycle starts play the
    // same numbers again. One endless bound is enough to make the entry endless.
    for (const CHCBaseAct& baseAct : action.GetBaseActs()) {
        m_aPlan.push_back(
            {&baseAct, baseAct.IsEndless() ? hcm::kEndless : VRandRange(baseAct.m_iLoopMinNum, baseAct.m_iLoopMaxNum)});
    }
}

CHCCombineActPlayer::~CHCCombineActPlayer() = default;

void CHCCombineActPlayer::Play(int iChannel, float fWeight, int iTransTime, std::uint32_t dwKindMask, bool bResetCycles,
                               bool bAbsTrack, bool bNoEvents)
{
    m_iChannel = iChannel;
    m_fWeight = fWeight;
    m_iTransTime = iTransTime;
    m_dwKindMask = dwKindMask;
    m_bAbsTrack = bAbsTrack;
    m_bNoEvents = bNoEvents;
    if (bResetCycles)
        m_iCyclesDone = 0;

    Reset();
    // The clock stands at 0 here, so the first base action starts at once only if its start time
    // is 0. Otherwise AdvanceBaseActs starts it later, as m_nStarted is still 0.
    if (HasCyclesLeft())
        StartNextBaseAct();
}

void CHCCombineActPlayer::Stop(bool bRestore, bool bStopEffects)
{
    m_aAttackResults.clear();
    m_pChildEvent.reset();
    m_iCyclesDone = 0;
    m_iRepeatCount = 0;

    // The instances are destroyed below in either case; the flag decides whether they are told to
    // stop first.
    if (bStopEffects) {
        for (const auto& pInstance : m_aInstances)
            pInstance->Stop();
    }
    m_aInstances.clear();

    const V3DSkinModel* pSkinModel = m_model.GetSkinModel();
    if (!bRestore || !pSkinModel)
        return;
    m_model.ApplyOrgColor();
    if (V3DSkinModelActionChannel* pChannel = pSkinModel->GetActionChannel(m_iChannel))
        pChannel->StopAction(m_action.GetRank(m_iChannel));
}

void CHCCombineActPlayer::Reset()
{
    m_nStarted = 0;
    m_iRepeatCount = 0;
    m_dwTime = 0;
    // Each cycle walks the events from the first again, as a repeated base action does, so that every cycle fires
    // them and not only the first.
    m_nNextEvent = 0;
    m_aInstances.clear();
}

void CHCCombineActPlayer::SetChildEvent(const CHCChildActEvent& event, CHCModel* pParent, int iTimeOffset)
{
    m_pChildEvent = CopyOfEvent(event);
    m_pParentModel = pParent;
    m_iTimeOffset = iTimeOffset;
}

std::uint32_t CHCCombineActPlayer::GetPlannedLength() const
{
    std::uint32_t dwLength = 0;
    // An entry whose count is below 1 adds one play. Durations of 500 and 300 with counts of 2 and
    // 1 give 1300.
    for (const PlanEntry& entry : m_aPlan)
        dwLength += entry.pBaseAct->m_dwDuration * std::max(entry.iLoopCount, 1);
    return dwLength;
}

// Base actions

bool CHCCombineActPlayer::HasCyclesLeft() const
{
    const int iLoopCount = m_action.GetLoopCount();
    return !m_aPlan.empty() && (iLoopCount == hcm::kEndless || m_iCyclesDone < iLoopCount);
}

bool CHCCombineActPlayer::Tick(std::uint32_t dwDeltaTime)
{
    // The clock moves on even after the last cycle, since FireEvents and IsEventsDone still
    // measure the remaining events by it.
    m_dwTime += dwDeltaTime;
    if (!HasCyclesLeft())
        return true;
    if (IsChildSpanOver())
        return false;
    AdvanceBaseActs();
    return true;
}

bool CHCCombineActPlayer::IsChildSpanOver() const
{
    // A span of 0 sets no limit. With a start time of 200 and a span of 1000 the time is up at
    // 1201, not yet at 1200.
    return m_pChildEvent && !m_pChildEvent->m_bTrail && m_pChildEvent->m_dwTrailSpan != 0
           && m_pChildEvent->m_dwStartTime + m_pChildEvent->m_dwTrailSpan < m_dwTime;
}

// The skin model repeats a base action by itself. Counting along keeps the events in step with it.
void CHCCombineActPlayer::AdvanceBaseActs()
{
    if (m_nStarted == 0)
        return StartNextBaseAct();

    const PlanEntry& current = m_aPlan[m_nStarted - 1];
    if (m_dwTime < current.pBaseAct->m_dwEndTime)
        return;

    // In a gap before the next start time this is reached on every step, so the count can climb
    // past the drawn number. The comparison must stay a less-than for that reason;
    // StartNextBaseAct sets the count back once the next entry starts.
    ++m_iRepeatCount;
    if (current.pBaseAct->IsEndless() || m_iRepeatCount < current.iLoopCount)
        Repeat(*current.pBaseAct);
    else if (m_nStarted == m_aPlan.size())
        EndCycle();
    else
        StartNextBaseAct();
}

void CHCCombineActPlayer::StartNextBaseAct()
{
    const PlanEntry& next = m_aPlan[m_nStarted];
    if (m_dwTime < next.pBaseAct->m_dwStartTime)
        return;

    const int iTransTime = m_nStarted == 0 ? m_iTransTime : kBaseActTransitionMs;
    // The entry counts as started even if the skin model lacks the action, so the sequence goes on
    // by time alone.
    ++m_nStarted;
    m_iRepeatCount = 0;

    V3DSkinModel* pSkinModel = m_model.GetSkinModel();
    V3DSkinModelActionCore* pAction = pSkinModel ? pSkinModel->GetAction(next.pBaseAct->m_strName) : nullptr;
    if (!pAction)
        return;
    pAction->SetRank(m_iChannel, m_action.GetRank(m_iChannel));
    pSkinModel->PlayActionByName(pAction->GetName(), m_iChannel, next.iLoopCount, iTransTime, true, false, m_bAbsTrack);
}

void CHCCombineActPlayer::Repeat(const CHCBaseAct& baseAct)
{
    // The unsigned sum wraps round to the right result and keeps the overshoot: with a start of
    // 1000, an end of 1500 and a clock of 1520 it gives 1020. Instances that still run are kept,
    // and IsRunning then stops their events from starting a second time.
    m_dwTime += baseAct.m_dwStartTime - baseAct.m_dwEndTime;
    m_nNextEvent = 0;
    std::erase_if(m_aInstances, [](const auto& pInstance) { return pInstance->IsFinished(); });
}

void CHCCombineActPlayer::EndCycle()
{
    ++m_iCyclesDone;
    // Passing false keeps m_iCyclesDone, without which a limited loop count would never be
    // reached. Play starts from 0, so the time by which the clock passed the end is not carried
    // over.
    if (HasCyclesLeft())
        Play(m_iChannel, m_fWeight, m_iTransTime, m_dwKindMask, false, m_bAbsTrack, m_bNoEvents);
}

// Events

void CHCCombineActPlayer::FireEvents(std::uint32_t dwDeltaTime)
{
    if (m_bNoEvents || dwDeltaTime == 0)
        return;

    // Old instances go before new events start, so one that is added in this step still gets its
    // Tick below.
    std::erase_if(m_aInstances, [this](const auto& pInstance) {
        return pInstance->GetEvent().m_dwTimeSpan <= m_dwTime || pInstance->IsFinished();
    });
    StartDueEvents(dwDeltaTime);
    for (const auto& pInstance : m_aInstances)
        pInstance->Tick(m_model, dwDeltaTime);
}

// An event that is older than the step was missed, and holds up the ones behind it too.
void CHCCombineActPlayer::StartDueEvents(std::uint32_t dwDeltaTime)
{
    const auto events = m_action.GetEvents();
    for (std::size_t i = m_nNextEvent; i < events.size(); ++i) {
        CHCEvent& event = *events[i];
        if (IsSkipped(event))
            continue;
        // With a clock of 1000 and a step of 50, start times from 950 to 1000 are due. The first
        // test also keeps the unsigned subtraction from wrapping.
        if (event.m_dwStartTime > m_dwTime || m_dwTime - event.m_dwStartTime > dwDeltaTime)
            return;

        m_nNextEvent = i + 1;
        if (!IsRunning(event))
            event.Start(*this);
    }
}

// An event that the kind mask or its once flag passes over, or that fell more than a step behind, never fires, so
// it is not waited for: a player that waited for it would hold its channel for ever.
bool CHCCombineActPlayer::IsEventsDone() const
{
    if (!m_aInstances.empty())
        return false;
    if (m_bNoEvents)
        return true;

    const auto waiting = m_action.GetEvents().subspan(m_nNextEvent);
    const auto next = std::ranges::find_if(waiting, [this](const auto& pEvent) { return !IsSkipped(*pEvent); });
    // HCActChannel asks before the next Tick, when FireEvents has already run for the present
    // clock. A start time below the clock is therefore a missed event, while a later one is still
    // to come.
    return next == waiting.end() || (*next)->m_dwStartTime < m_dwTime;
}

bool CHCCombineActPlayer::IsSkipped(const CHCEvent& event) const
{
    // The repeat count returns to 0 with each newly started base action and each new cycle, and
    // from then on a once event is no longer passed over.
    return (m_dwKindMask & CHCEvent::GetKindBit(event.GetType())) == 0 || (event.m_bOnce && m_iRepeatCount > 0);
}

bool CHCCombineActPlayer::IsRunning(const CHCEvent& event) const
{
    // Events are told apart by address, which holds because the action owns them through pointers
    // and outlives the player.
    return std::ranges::any_of(m_aInstances, [&](const auto& pInstance) { return &pInstance->GetEvent() == &event; });
}

void CHCCombineActPlayer::AddInstance(std::unique_ptr<CHCEventInst> pInstance)
{
    m_aInstances.push_back(std::move(pInstance));
}

void CHCCombineActPlayer::RenderInstances(V3DViewport* pViewport) const
{
    for (const auto& pInstance : m_aInstances)
        pInstance->Render(pViewport);
}
