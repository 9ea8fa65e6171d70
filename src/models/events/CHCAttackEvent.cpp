/*
 * Reads and writes the settings of a blow, and on Start resolves it into the player's result list,
 * which can freeze the model before the list is emptied.
 */
#include "models/events/CHCAttackEvent.h"

#include "models/CHCModel.h"
#include "models/actions/CHCCombineActPlayer.h"
#include "models/data/HCFixedList.h"

void CHCAttackEvent::KindFields(Record& record)
{
    if (record.TextSince(hcm::since::kAttackPath)) {
        record.Field("AtkPath", m_strAtkPath);
        record.Field("Divisions", m_iDivisions);
    }
    if (record.TextSince(hcm::since::kAttackDelay)) {
        record.Field("AtkUseDelay", m_bUseDelay);
        // A file may list fewer than two delays; clearing first leaves the rest at 0 instead of an
        // earlier value.
        if (record.IsReading())
            m_aDelayTimes = {};
        FixedListFields(record, "AtkDelayNum", "AtkDelayTime", m_aDelayTimes);
    }
}

bool CHCAttackEvent::Start(CHCCombineActPlayer& player)
{
    std::vector<HCAttackResult>& aResults = player.GetAttackResults();
    ResolveAttack(m_strAtkPath, m_iDivisions, player.GetAttackContext(), aResults);

    CHCModel& model = player.GetModel();
    // Only a lone result can freeze the model: two results cause no freeze, even if both hit.
    if (m_bUseDelay && model.IsAttackFreezeEnabled() && aResults.size() == 1) {
        const HCAttackResult& result = aResults.front();
        if (result.bHit && result.nDelayIndex < m_aDelayTimes.size())
            model.Freeze(m_aDelayTimes[result.nDelayIndex]);
    }
    aResults.clear();
    return true;
}
