/*
 * Reads one timed start of an effect's element, ties it to that element by name, and draws the
 * tick from which it is due.
 */
#include "legacy/effect/V3DGFXPlayEvent.h"

#include "engine/core/V3DLog.h"
#include "foundation/random/VRandom.h"
#include "foundation/record/Record.h"
#include "legacy/effect/V3DGraphicsFX.h"

bool V3DGFXPlayEvent::Load(const V3DGraphicsFX& owner, Record& record)
{
    enum class Type { Unknown = -1, Item, RandomItem };

    Type type = Type::Unknown;
    record.Field("Type", type);
    record.Field("StartBegin", m_iStartBegin);
    record.Field("StartEnd", m_iStartEnd);
    VString element;
    record.OptionalLine("ITEMELEMENT: %r", element);

    if (type == Type::RandomItem)
        return V3DFail("V3DGFXPlayEvent::Load(), RandItem not supported now!");
    if (type != Type::Item)
        return V3DFail("V3DGFXPlayEvent::Load(), Unknown event type not supported now!");

    const std::optional<V3DGFXItem> item = owner.FindItem(element);
    if (!item)
        return V3DFail("V3DGFXPlayEvent::Load(), Item effect [%s] missing!", element.c_str());
    m_item = *item;
    return true;
}

void V3DGFXPlayEvent::Activate(bool bActive)
{
    m_bActive = bActive;
    m_iFireTick = m_iStartBegin;
    // The draw covers both ends: for 10 and 14, a non-negative number modulo 5 adds 0 to 4 to the
    // 10. The span is worked out in 64 bits, so it cannot overflow.
    if (bActive && m_iStartEnd > m_iStartBegin)
        m_iFireTick += VRandInt() % (m_iStartEnd - m_iFireTick + 1);
}
