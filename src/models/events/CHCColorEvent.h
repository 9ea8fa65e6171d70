#pragma once

#include "foundation/math/V3DColor.h"
#include "models/events/CHCEvent.h"

/// Runs a factor on the model's colour and alpha at a steady rate, until any component reaches a bound.
class CHCColorEvent : public CHCEventKind<CHCColorEvent, HCEventType::Color> {
public:
    bool Start(CHCCombineActPlayer& player) override;

    V3DCOLORVALUE m_start{1.0f, 1.0f, 1.0f, 1.0f};
    V3DCOLORVALUE m_rate{0.0f, 0.0f, 0.0f, 0.0f}; ///< in a second
    V3DCOLORVALUE m_lower{0.0f, 0.0f, 0.0f, 0.0f};
    V3DCOLORVALUE m_upper{4.0f, 4.0f, 4.0f, 4.0f};
    bool m_bApplyChild = false;

private:
    void KindFields(Record& record) override;
};
