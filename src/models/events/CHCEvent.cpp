/*
 * Creates events by their type and moves them between file and memory. Read takes the type, then
 * the base fields, then those of the kind, and Write puts them out in the same order through the
 * same two methods. An unknown type or a failed record yields null in place of an event.
 */
#include "models/events/CHCEvent.h"

#include "engine/core/V3DLog.h"
#include "foundation/record/Record.h"
#include "models/data/HCModelFormat.h"
#include "models/events/CHCAttackEvent.h"
#include "models/events/CHCChildActEvent.h"
#include "models/events/CHCColorEvent.h"
#include "models/events/CHCGfxEvent.h"
#include "models/events/CHCScriptEvent.h"
#include "models/events/CHCSoundEvent.h"

namespace {

template <class... Kinds>
std::unique_ptr<CHCEvent> CreateOneOf(HCEventType type)
{
    // Stays null when no kind in the list has the type.
    std::unique_ptr<CHCEvent> pEvent;
    ((type == Kinds::kType ? void(pEvent = std::make_unique<Kinds>()) : void()), ...);
    return pEvent;
}

HCEventType ReadType(Record& record, std::string_view key)
{
    HCEventType type = HCEventType::Unknown;
    record.Field(key, type);
    return type;
}

std::nullptr_t DropEvent(const Record& record, HCEventType type)
{
    // A type taken from a failed record means nothing, so it is not logged as unknown.
    if (record.Ok())
        V3DFail("CHCEvent::LoadFromFile, dropped an event of unknown type %d", static_cast<int>(type));
    return nullptr;
}

} // namespace

std::unique_ptr<CHCEvent> CHCEvent::Create(CHCCombineAct* pOwner, HCEventType type)
{
    // A new kind must join this list, or its events are dropped as unknown.
    auto pEvent =
        CreateOneOf<CHCGfxEvent, CHCSoundEvent, CHCChildActEvent, CHCColorEvent, CHCAttackEvent, CHCScriptEvent>(type);
    if (pEvent)
        pEvent->m_pOwner = pOwner;
    return pEvent;
}

std::unique_ptr<CHCEvent> CHCEvent::Read(CHCCombineAct* pOwner, Record& record)
{
    const HCEventType type = ReadType(record, "EventType");
    std::unique_ptr<CHCEvent> pEvent = Create(pOwner, type);
    if (!pEvent)
        return DropEvent(record, type);

    pEvent->BaseFields(record);
    pEvent->KindFields(record);
    return record.Ok() ? std::move(pEvent) : nullptr;
}

std::unique_ptr<CHCEvent> CHCEvent::LoadFromFile(CHCCombineAct* pOwner, VFile* pFile, std::uint32_t dwVersion)
{
    RecordReader record(*pFile, dwVersion);
    return Read(pOwner, record);
}

std::unique_ptr<CHCEvent> CHCEvent::LoadOldFx(CHCCombineAct* pOwner, Record& record)
{
    const HCEventType type = ReadType(record, "FxType");
    // Only these two kinds are accepted from an old record, and the fields of the new event are
    // not read here.
    return type == HCEventType::Gfx || type == HCEventType::Sound ? Create(pOwner, type) : DropEvent(record, type);
}

bool CHCEvent::Load(VFile* pFile, std::uint32_t dwVersion)
{
    RecordReader record(*pFile, dwVersion);
    // Reads neither a type nor the base fields, so the event must already be of the kind that the
    // file holds.
    KindFields(record);
    return record.Ok();
}

bool CHCEvent::Save(VFile* pFile) const
{
    RecordWriter record(*pFile, hcm::kVersion);
    return Write(record);
}

bool CHCEvent::Write(Record& record) const
{
    auto& self = const_cast<CHCEvent&>(*this); // Writing changes nothing.
    record.Field("EventType", GetType());
    self.BaseFields(record);
    self.KindFields(record);
    return record.Ok();
}

CHCEvent& CHCEvent::Copy(const CHCEvent& source)
{
    if (source.GetType() == GetType()) {
        // Assign works on the whole event, so the owner is set aside and put back: the copy stays
        // with its own combined action.
        CHCCombineAct* pOwner = m_pOwner;
        Assign(source);
        m_pOwner = pOwner;
    }
    return *this;
}

void CHCEvent::BaseFields(Record& record)
{
    if (!record.Since(hcm::since::kEventBase))
        return;
    record.Field("StartTime", m_dwStartTime);
    if (record.BinaryOrSince(hcm::since::kTimeSpan))
        record.Field("TimeSpan", m_dwTimeSpan);
    record.Field("Once", m_bOnce);
}

void CHCEvent::OldStartTimeField(Record& record, const char* szKey)
{
    // The counterpart of BaseFields: text of version 17 has its start time here, among the fields
    // of the kind, and text of version 18 has it in the base fields.
    if (!record.BinaryOrSince(hcm::since::kEventBase))
        record.Field(szKey, m_dwStartTime);
}
