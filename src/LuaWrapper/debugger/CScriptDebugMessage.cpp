#include "LuaWrapper/debugger/CScriptDebugMessage.h"

#include "LuaWrapper/debugger/WideFields.h"
#include "foundation/record/Record.h"

void CScriptDebugMessage::HeaderFields(Record& record, std::uint32_t& payloadLength)
{
    record.Value(processId, debugId, direction, type, payloadLength, sendTimeMs, timeToLiveMs);
    FixedWideField(record, text, kTextLength);
    record.Value(reserved);
}
