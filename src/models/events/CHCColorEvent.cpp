/*
 * Reads and writes the settings of a colour change, and on Start hands its running to an instance
 * that the player takes over.
 */
#include "models/events/CHCColorEvent.h"

#include "foundation/record/Record.h"
#include "models/actions/CHCCombineActPlayer.h"
#include "models/instances/CHCColorEventInst.h"

void CHCColorEvent::KindFields(Record& record)
{
    OldStartTimeField(record, "StartTime");
    // All four colours share one key, so only their order tells them apart; older text lacks this
    // first one.
    if (record.BinaryOrSince(hcm::since::kStartColor))
        record.Field("ColorValue", m_start);
    record.Field("ColorValue", m_rate);
    record.Field("ColorValue", m_lower);
    record.Field("ColorValue", m_upper);
    record.Field("ApplyChild", m_bApplyChild);
}

bool CHCColorEvent::Start(CHCCombineActPlayer& player)
{
    auto pInstance = std::make_unique<CHCColorEventInst>(*this, player);
    pInstance->Begin(player.GetModel());
    player.AddInstance(std::move(pInstance));
    return true;
}
