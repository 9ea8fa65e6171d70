#pragma once

#include "foundation/text/VString.h"
#include "models/events/CHCEvent.h"

#include <array>

/// Strikes a blow. A single hit can freeze the model for a moment, so that it is felt.
class CHCAttackEvent : public CHCEventKind<CHCAttackEvent, HCEventType::Attack> {
public:
    bool Start(CHCCombineActPlayer& player) override;

    VString m_strAtkPath;
    int m_iDivisions = 1;
    bool m_bUseDelay = false;
    std::array<int, 2> m_aDelayTimes{};

private:
    void KindFields(Record& record) override;
};
