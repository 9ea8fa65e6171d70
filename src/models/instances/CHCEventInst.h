/*
 * Lets a player tick, draw and stop whatever its events left running through one interface. An
 * instance refers to its player and must not outlive it.
 */
#pragma once

#include <cstdint>

class CHCCombineActPlayer;
class CHCEvent;
class CHCModel;
class V3DViewport;

/// What a fired event leaves running in its player, which owns it.
class CHCEventInst {
public:
    explicit CHCEventInst(CHCCombineActPlayer& player) : m_player(player) {}
    // Instances may hand back an effect or a sound when destroyed; a copy would do so twice.
    CHCEventInst(const CHCEventInst&) = delete;
    CHCEventInst& operator=(const CHCEventInst&) = delete;
    virtual ~CHCEventInst() = default;

    virtual const CHCEvent& GetEvent() const = 0;
    virtual bool IsFinished() const = 0;
    virtual void Tick(CHCModel& model, std::uint32_t dwDeltaTime) = 0;
    virtual void Stop() {}
    virtual void Render(V3DViewport*) {}

protected:
    CHCCombineActPlayer& m_player;
};
