#pragma once

#include "models/actions/CHCCombineAct.h"
#include "models/events/CHCEvent.h"
#include "models/events/HCAttackResolver.h"

class CHCChildActEvent;
class CHCEventInst;
class CHCModel;
class V3DViewport;

/// One play of a combined action on one channel of a model: it starts the base actions on the skin model at their
/// times, fires the events, and keeps what they leave running. The action and the model outlive it. Times are
/// milliseconds.
class CHCCombineActPlayer {
public:
    /// The blend between two base actions of one cycle.
    static constexpr int kBaseActTransitionMs = 100;

    /// Draws how often each base action is played.
    CHCCombineActPlayer(const CHCCombineAct& action, CHCModel& model);
    ~CHCCombineActPlayer();

    /// `dwKindMask` has the bit of each kind of event that is to fire.
    void Play(int iChannel, float fWeight, int iTransTime, std::uint32_t dwKindMask, bool bResetCycles, bool bAbsTrack,
              bool bNoEvents);

    /// With `bRestore` the model gets its colour back and the skin model drops the base action.
    void Stop(bool bRestore, bool bStopEffects);
    /// Back to the start of a cycle. The instances are dropped without being stopped.
    void Reset();

    /// False when the time that a child action was given is up: the caller then stops the channel.
    [[nodiscard]] bool Tick(std::uint32_t dwDeltaTime);
    /// Follows the Tick of the same step, and the skin model's update.
    void FireEvents(std::uint32_t dwDeltaTime);
    void RenderInstances(V3DViewport* pViewport) const;

    /// Whether base actions are left to play.
    bool HasCyclesLeft() const;
    /// Whether no instance runs and no event can still fire.
    bool IsEventsDone() const;

    const CHCCombineAct& GetAction() const { return m_action; }
    CHCModel& GetModel() const { return m_model; }
    int GetChannel() const { return m_iChannel; }
    int GetCyclesDone() const { return m_iCyclesDone; }
    float GetWeight() const { return m_fWeight; }
    /// Within the cycle. A base action that repeats turns it back.
    std::uint32_t GetTime() const { return m_dwTime; }
    /// Of one cycle, with the plays that were drawn, but without gaps.
    std::uint32_t GetPlannedLength() const;

    void SetUserValue(int iValue) { m_iUserValue = iValue; }
    int GetUserValue() const { return m_iUserValue; }

    // For a player that waits in a slot's queue.
    void SetTransTime(int iTransTime) { m_iTransTime = iTransTime; }
    int GetTransTime() const { return m_iTransTime; }
    void SetRestoreWhenReplacing(bool bRestore) { m_bRestoreWhenReplacing = bRestore; }
    bool RestoresWhenReplacing() const { return m_bRestoreWhenReplacing; }

    /// Keeps a copy of the parent's event that starts this player, which is `iTimeOffset` old.
    void SetChildEvent(const CHCChildActEvent& event, CHCModel* pParent, int iTimeOffset);
    const CHCChildActEvent* GetChildEvent() const { return m_pChildEvent.get(); }
    CHCModel* GetParentModel() const { return m_pParentModel; }
    int GetTimeOffset() const { return m_iTimeOffset; }

    void AddInstance(std::unique_ptr<CHCEventInst> pInstance);
    std::span<const std::unique_ptr<CHCEventInst>> GetInstances() const { return m_aInstances; }

    HCAttackContext& GetAttackContext() { return m_attackContext; }
    std::vector<HCAttackResult>& GetAttackResults() { return m_aAttackResults; }

private:
    struct PlanEntry {
        const CHCBaseAct* pBaseAct;
        int iLoopCount;
    };

    bool IsChildSpanOver() const;
    void AdvanceBaseActs();
    void StartNextBaseAct();
    void Repeat(const CHCBaseAct& baseAct);
    void EndCycle();

    bool IsSkipped(const CHCEvent& event) const;
    bool IsRunning(const CHCEvent& event) const;
    void StartDueEvents(std::uint32_t dwDeltaTime);

    const CHCCombineAct& m_action;
    CHCModel& m_model;

    int m_iChannel = 0;
    float m_fWeight = 1.0f;
    int m_iTransTime;
    std::uint32_t m_dwKindMask = CHCEvent::kAllKinds;
    bool m_bAbsTrack = false;
    bool m_bNoEvents = false;
    bool m_bRestoreWhenReplacing = false;
    int m_iUserValue = 0;

    std::vector<PlanEntry> m_aPlan;
    std::size_t m_nStarted = 0; ///< entries of the plan in this cycle; the last of them is the current one
    int m_iRepeatCount = 0;     ///< completed plays of the current entry
    int m_iCyclesDone = 0;
    std::uint32_t m_dwTime = 0;

    std::size_t m_nNextEvent = 0;
    std::vector<std::unique_ptr<CHCEventInst>> m_aInstances;

    std::unique_ptr<CHCChildActEvent> m_pChildEvent;
    CHCModel* m_pParentModel = nullptr;
    int m_iTimeOffset = 0;

    HCAttackContext m_attackContext;
    std::vector<HCAttackResult> m_aAttackResults;
};
