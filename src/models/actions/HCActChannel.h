#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CHCCombineActPlayer;
class V3DViewport;

/// What runs at one rank of a channel, and what is to follow it.
struct HCRankAct {
    /// What the slot waits for before its player counts as ended. All but the first raise the done flag then.
    enum class WaitMode { Plain, Events, BaseActs, BaseActsAlways };

    std::uint8_t uRank = 0;
    std::unique_ptr<CHCCombineActPlayer> pPlayer;
    bool* pbDone = nullptr;
    WaitMode eWaitMode = WaitMode::Plain;
    std::vector<std::unique_ptr<CHCCombineActPlayer>> aQueue;
};

/// One action channel of a composite model: a slot for each rank that plays, in the order of their making.
/// All of them run and fire their events; only the highest is drawn.
class HCActChannel {
public:
    HCActChannel();
    ~HCActChannel();

    bool IsEmpty() const { return m_aSlots.empty(); }
    std::span<const HCRankAct> GetSlots() const { return m_aSlots; }

    /// Null without one. Good until the channel next changes.
    HCRankAct* FindSlot(std::uint8_t uRank);

    /// Gives the rank a fresh slot for the player. One that it had keeps its place, but nothing of its content.
    CHCCombineActPlayer& SetPlayer(std::uint8_t uRank, std::unique_ptr<CHCCombineActPlayer> pPlayer);
    void MoveToTail(std::uint8_t uRank);

    void Stop(bool bRestore, bool bStopEffects);
    /// Drops the players without stopping them.
    void Clear();

    void Tick(std::uint32_t dwStep);
    void FireEvents(std::uint32_t dwStep);
    void Render(V3DViewport* pViewport) const;

private:
    std::vector<HCRankAct> m_aSlots;
};
