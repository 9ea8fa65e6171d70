#pragma once

#include "models/events/CHCColorEvent.h"
#include "models/instances/CHCEventInst.h"

/// A running change of colour. It leaves the model as it last painted it.
class CHCColorEventInst : public CHCEventInst {
public:
    CHCColorEventInst(const CHCColorEvent& event, CHCCombineActPlayer& player)
        : CHCEventInst(player), m_event(event), m_color(event.m_start)
    {
    }

    /// Turns the tint on, with the start colour.
    void Begin(CHCModel& model) const;

    const CHCEvent& GetEvent() const override { return m_event; }
    bool IsFinished() const override { return m_bDone; }
    void Tick(CHCModel& model, std::uint32_t dwDeltaTime) override;

private:
    const CHCColorEvent& m_event;
    V3DCOLORVALUE m_color;
    bool m_bDone = false;
};
