#pragma once

#include "gfx/core/GFX_SOUND_PARAM.h"
#include "models/events/CHCFxEvent.h"

/// Plays a sound at a place on the model, at the engine's volume whatever its own says.
class CHCSoundEvent : public CHCEventKind<CHCSoundEvent, HCEventType::Sound, CHCFxEvent>, public GFX_SOUND_PARAM {
public:
    CHCSoundEvent() { m_bOnce = true; }

    using CHCEvent::Load;
    using CHCEvent::Save;

    bool Start(CHCCombineActPlayer& player) override;

private:
    void KindFields(Record& record) override;
    bool IsOutOfEarshot(const CHCModel& model) const;
};
