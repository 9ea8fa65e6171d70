/*
 * Reads one combined action from a record, either text or binary, and works out how long it lasts.
 * Load wraps the file in a record and passes it to Read, which takes the fields in file order and
 * lets the file's version decide which are present. Base action lengths are not in the record;
 * UpdateLengths takes them from a skin model afterwards.
 */
#include "models/actions/CHCCombineAct.h"

#include "foundation/record/Record.h"
#include "models/data/HCFixedList.h"
#include "models/events/CHCEvent.h"
#include "skin/model/V3DSkinModel.h"

#include <algorithm>

void CHCBaseAct::Fields(Record& record)
{
    record.Field("BaseActName", m_strName);
    record.Field("ActStartTime", m_dwStartTime);

    // One stored count serves as both ends of the range, so 3 becomes 3 to 3. The oldest layout
    // has an extra line here, which must be consumed or the next read would start on it.
    if (record.Since(hcm::since::kLoopRange)) {
        record.Field("LoopMinNum", m_iLoopMinNum);
        record.Field("LoopMaxNum", m_iLoopMaxNum);
    } else if (record.Since(hcm::since::kBaseActLoops)) {
        record.Field("LoopCount", m_iLoopMinNum);
        m_iLoopMaxNum = m_iLoopMinNum;
    } else if (!record.Since(hcm::since::kShortBaseAct)) {
        VString unused;
        record.WholeLine(unused);
    }
}

CHCCombineAct::CHCCombineAct() = default;
CHCCombineAct::~CHCCombineAct() = default;

bool CHCCombineAct::Load(V3DDevice* pDevice, VFile* pFile, std::uint32_t dwVersion)
{
    RecordReader record(*pFile, dwVersion);
    Read(pDevice, record);
    return true;
}

void CHCCombineAct::Read(V3DDevice* pDevice, Record& record)
{
    VString name;
    record.Field("CombineActName", name);
    SetName(name);
    if (record.BinaryOrSince(hcm::since::kLoopCount))
        record.Field("LoopCount", m_iLoopCount);
    if (record.TextSince(hcm::since::kRanks))
        ReadRanks(record);
    if (record.TextSince(hcm::since::kEventChannel))
        record.Field("EventChannel", m_iEventChannel);
    if (record.TextSince(hcm::since::kPlaySpeed))
        record.Field("PlaySpeed", m_fPlaySpeed);
    // Needs the loop count read above, since ReadBaseActs may pass endless looping on to a lone
    // base action.
    if (record.IsText())
        ReadBaseActs(record);

    if (record.BinaryOrSince(hcm::since::kEventList))
        ReadEvents(record);
    else
        ReadOldEvents(record);

    for (const auto& pEvent : m_aEvents)
        pEvent->Init(pDevice);
}

void CHCCombineAct::ReadRanks(Record& record)
{
    for ([[maybe_unused]] const std::size_t i : HCItems(record, "RankCount")) {
        int iChannel = -1;
        int iRank = 0;
        // A line with an invalid channel is still consumed but sets nothing, which keeps the index
        // within m_aRanks.
        if (record.Line("Channel: %d, Rank: %d", iChannel, iRank) && hcm::IsChannel(iChannel))
            m_aRanks[iChannel] = static_cast<std::uint8_t>(iRank);
    }
}

void CHCCombineAct::ReadBaseActs(Record& record)
{
    ListOrNone(record, "BaseActCount", m_aBaseActs);

    // A lone base action then loops inside the skin model, without the seam of a new cycle.
    if (m_iLoopCount == hcm::kEndless && m_aBaseActs.size() == 1)
        m_aBaseActs.front().m_iLoopMinNum = m_aBaseActs.front().m_iLoopMaxNum = hcm::kEndless;
}

void CHCCombineAct::ReadEvents(Record& record)
{
    for ([[maybe_unused]] const std::size_t i : HCItems(record, "EventCount")) {
        if (auto pEvent = CHCEvent::Read(this, record))
            m_aEvents.push_back(std::move(pEvent));
    }
}

void CHCCombineAct::ReadOldEvents(Record& record)
{
    const auto append = [&](std::unique_ptr<CHCEvent> pEvent) {
        if (pEvent && record.Check(pEvent->Load(&record.File(), record.Version())))
            m_aEvents.push_back(std::move(pEvent));
    };

    for ([[maybe_unused]] const std::size_t i : HCItems(record, "FxCount"))
        append(CHCEvent::LoadOldFx(this, record));
    if (record.Since(hcm::since::kChildActs)) {
        for ([[maybe_unused]] const std::size_t i : HCItems(record, "ChildActCount"))
            append(CHCEvent::Create(this, HCEventType::ChildAct));
    }
    // The two lists were appended one after the other, so they are merged by start time here.
    // Being stable, the sort leaves an effect ahead of a child action that starts at the same
    // time.
    std::ranges::stable_sort(m_aEvents, {}, &CHCEvent::m_dwStartTime);
}

void CHCCombineAct::UpdateLengths(const V3DSkinModel& skinModel)
{
    std::uint32_t dwTotal = 0;
    for (CHCBaseAct& baseAct : m_aBaseActs) {
        // A base action the skin model lacks keeps its previous duration and end time.
        if (const V3DSkinModelActionCore* pAction = skinModel.GetAction(baseAct.m_strName)) {
            baseAct.m_dwDuration = pAction->GetTimeLength();
            baseAct.m_dwEndTime = baseAct.m_dwStartTime + baseAct.m_dwDuration;
        }
        // An endless action counts as one pass: 1000 ms played twice plus an endless 500 ms gives
        // 2500. Start times do not enter the sum.
        dwTotal += baseAct.m_dwDuration * (baseAct.IsEndless() ? 1 : baseAct.m_iLoopMinNum);
    }
    m_iTotalLength = static_cast<int>(dwTotal);
}

bool CHCCombineAct::IsEndless() const
{
    // Looks at the base actions only, not at m_iLoopCount.
    return std::ranges::any_of(m_aBaseActs, &CHCBaseAct::IsEndless);
}
