#pragma once

#include "models/events/CHCSoundEvent.h"
#include "models/instances/CHCEventInst.h"

class VM3DSoundBuffer;

/// A playing sound that follows its place on the model.
class CHCSoundEventInst : public CHCEventInst {
public:
    /// It sees to it that the sound gets back to its manager.
    CHCSoundEventInst(const CHCSoundEvent& event, CHCCombineActPlayer& player, VM3DSoundBuffer* pSound)
        : CHCEventInst(player), m_event(event), m_pSound(pSound)
    {
    }
    ~CHCSoundEventInst() override;

    void Place(const CHCModel& model);

    const CHCEvent& GetEvent() const override { return m_event; }
    bool IsFinished() const override;
    void Tick(CHCModel& model, std::uint32_t dwDeltaTime) override;

private:
    const CHCSoundEvent& m_event;
    VM3DSoundBuffer* m_pSound;
};
