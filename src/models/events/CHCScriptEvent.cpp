/*
 * Runs the event's script as a function in a script table that all script events share. The
 * function is registered on the first start that finds the table ready, and later starts call it
 * by name.
 */
#include "models/events/CHCScriptEvent.h"

#include "LuaWrapper/ScopedScriptOrigin.h"
#include "foundation/record/Record.h"
#include "models/CHCModel.h"
#include "models/actions/CHCCombineActPlayer.h"
#include "models/data/CHCModelStaticData.h"
#include "models/data/CHCModelStaticDataMan.h"
#include "models/data/HCItems.h"
#include "models/data/HCScriptText.h"

namespace {

constexpr const char* kParameters[] = {"model", "act_channel"};

VString NextFunctionName()
{
    // One counter serves all events, so names do not clash in the shared table; the first is
    // GfxScriptEvent_1.
    static int s_iCounter = 0;
    return VString::Formatted("GfxScriptEvent_%d", ++s_iCounter);
}

} // namespace

void CHCScriptEvent::KindFields(Record& record)
{
    // The lines are text in either form of the file.
    record.InText([&] {
        if (record.IsWriting())
            return WriteScriptLines(record, m_strScript);
        m_strScript = ReadScriptLines(record, HCItems(record, "ScriptLines"));
    });
}

bool CHCScriptEvent::Start(CHCCombineActPlayer& player)
{
    CLuaMethodTable& table = GetHCModelStaticDataMan()->GetScriptTable();
    CHCModelStaticData* const pData = player.GetModel().GetStaticData();
    // Lives until Start returns, and so covers both the registration and the call.
    const ScopedScriptOrigin origin = pData ? pData->ScriptOrigin() : ScopedScriptOrigin(nullptr);
    Method& method = m_method.value;
    // A failed registration is tried again at the next start, under a new name. Once it succeeds,
    // changes to `m_strScript` have no effect.
    if (!method.bRegistered) {
        method.strName = NextFunctionName();
        method.bRegistered = table.IsReady() && table.AddMethod(method.strName, kParameters, m_strScript);
    }

    if (method.bRegistered) {
        table.CallMethod(method.strName, ScriptValues(static_cast<void*>(&player.GetModel()), player.GetChannel()));
    }
    return true;
}
