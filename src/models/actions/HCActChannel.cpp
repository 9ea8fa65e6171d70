/*
 * Runs the players of one channel, one slot for each rank, and moves each slot on to its next
 * queued player when the current one has ended. Tick decides this before it advances the player,
 * so it judges the state that the FireEvents of the previous step left behind. A child action
 * whose time is up ends the whole channel, not just its own slot.
 */
#include "models/actions/HCActChannel.h"

#include "models/CHCModel.h"
#include "models/actions/CHCCombineActPlayer.h"
#include "models/data/CHCModelStaticData.h"

#include <algorithm>

namespace {

using WaitMode = HCRankAct::WaitMode;

bool StillRuns(const HCRankAct& slot)
{
    // The two other modes end with the base actions, even if events still run.
    const bool bWaitsForEvents = slot.eWaitMode == WaitMode::Plain || slot.eWaitMode == WaitMode::Events;
    return slot.pPlayer->HasCyclesLeft() || (bWaitsForEvents && !slot.pPlayer->IsEventsDone());
}

void RaiseDoneFlag(HCRankAct& slot)
{
    // The pointer is cleared as the flag is raised, so the caller's bool is written once.
    // BaseActsAlways stays in force for the queued players that follow in the slot; the other
    // modes fall back to Plain.
    if (slot.eWaitMode == WaitMode::Plain || !slot.pbDone)
        return;
    *std::exchange(slot.pbDone, nullptr) = true;
    if (slot.eWaitMode != WaitMode::BaseActsAlways)
        slot.eWaitMode = WaitMode::Plain;
}

void StartQueuedPlayer(HCRankAct& slot)
{
    std::unique_ptr<CHCCombineActPlayer> pNext = std::move(slot.aQueue.front());
    slot.aQueue.erase(slot.aQueue.begin());

    CHCModel& model = pNext->GetModel();
    // Play is what gives a player its channel, so the number comes from the one being replaced.
    // The queue must not be empty here.
    const int iChannel = slot.pPlayer->GetChannel();
    slot.pPlayer->Stop(pNext->RestoresWhenReplacing(), false);
    if (pNext->RestoresWhenReplacing())
        model.RestoreChildrenColor();

    CHCModelStaticData& data = *model.GetStaticData();
    data.FireStartAct(&model, iChannel, pNext->GetAction().GetName());
    slot.pPlayer = std::move(pNext);
    slot.pPlayer->Play(iChannel, 1.0f, slot.pPlayer->GetTransTime(), data.GetChannelMask(iChannel), true, false, false);
}

} // namespace

HCActChannel::HCActChannel() = default;
HCActChannel::~HCActChannel() = default;

HCRankAct* HCActChannel::FindSlot(std::uint8_t uRank)
{
    const auto slot = std::ranges::find(m_aSlots, uRank, &HCRankAct::uRank);
    return slot != m_aSlots.end() ? &*slot : nullptr;
}

CHCCombineActPlayer& HCActChannel::SetPlayer(std::uint8_t uRank, std::unique_ptr<CHCCombineActPlayer> pPlayer)
{
    HCRankAct* pSlot = FindSlot(uRank);
    // An old player is destroyed by the assignment without a Stop, and its queue, done flag and
    // wait mode go with it. The returned reference outlasts a growth of the vector, as the player
    // lives on the heap.
    if (!pSlot)
        pSlot = &m_aSlots.emplace_back();
    *pSlot = {.uRank = uRank, .pPlayer = std::move(pPlayer), .aQueue = {}};
    return *pSlot->pPlayer;
}

void HCActChannel::MoveToTail(std::uint8_t uRank)
{
    const auto slot = std::ranges::find(m_aSlots, uRank, &HCRankAct::uRank);
    // The others keep their order: moving 3 in the ranks 3, 1, 2 gives 1, 2, 3.
    if (slot != m_aSlots.end())
        std::rotate(slot, slot + 1, m_aSlots.end());
}

void HCActChannel::Stop(bool bRestore, bool bStopEffects)
{
    for (const HCRankAct& slot : m_aSlots)
        slot.pPlayer->Stop(bRestore, bStopEffects);
    Clear();
}

void HCActChannel::Clear()
{
    m_aSlots.clear();
}

void HCActChannel::Tick(std::uint32_t dwStep)
{
    for (auto slot = m_aSlots.begin(); slot != m_aSlots.end();) {
        if (!StillRuns(*slot)) {
            RaiseDoneFlag(*slot);
            if (slot->aQueue.empty()) {
                slot->pPlayer->Stop(false, false);
                slot = m_aSlots.erase(slot);
                continue;
            }
            StartQueuedPlayer(*slot);
        }
        // Stop empties the vector and so invalidates the iterator, which is why the loop must be
        // left at once.
        if (!slot->pPlayer->Tick(dwStep))
            return Stop(true, true);
        ++slot;
    }
}

void HCActChannel::FireEvents(std::uint32_t dwStep)
{
    for (const HCRankAct& slot : m_aSlots)
        slot.pPlayer->FireEvents(dwStep);
}

void HCActChannel::Render(V3DViewport* pViewport) const
{
    if (!IsEmpty())
        std::ranges::max_element(m_aSlots, {}, &HCRankAct::uRank)->pPlayer->RenderInstances(pViewport);
}
