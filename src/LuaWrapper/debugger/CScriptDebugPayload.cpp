#include "LuaWrapper/debugger/CScriptDebugPayload.h"

#include "LuaWrapper/debugger/CScriptVarTree.h"
#include "LuaWrapper/debugger/WideFields.h"
#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"

namespace {

constexpr std::size_t kNameLength = 255;
constexpr std::size_t kErrorTextLength = 1024;

} // namespace

void CScriptFieldsPayload::Write(CScriptDebugMessage& message)
{
    VMemFile file;
    BinaryWriter writer(file);
    Fields(writer);
    message.type = Type();
    message.payload.assign(file.GetBytes().begin(), file.GetBytes().end());
}

bool CScriptFieldsPayload::Read(const CScriptDebugMessage& message)
{
    VMemFile file(message.payload);
    BinaryReader reader(file);
    Fields(reader);
    return reader.Ok();
}

void CScriptSourcePayload::Fields(Record& record)
{
    FixedWideField(record, name, kNameLength);
    if (record.IsReading())
        text.resize(record.BytesLeft());
    record.Bytes(text.data(), text.size());
}

void CScriptErrorPayload::Fields(Record& record)
{
    FixedWideField(record, name, kNameLength);
    record.Value(line);
    FixedWideField(record, text, kErrorTextLength);
}

void CScriptLocationPayload::Fields(Record& record)
{
    record.Value(line);
    FixedWideField(record, name, kNameLength);
}

void CScriptBreakPayload::Fields(Record& record)
{
    CScriptLocationPayload::Fields(record);
    TrailingWideField(record, callStack);
}

void CScriptBreakpointPayload::Fields(Record& record)
{
    record.Value(set);
    CScriptLocationPayload::Fields(record);
}

void CScriptWatchListPayload::Fields(Record& record)
{
    if (record.IsReading())
        expressions.resize(record.BytesLeft() / (kNameLength * sizeof(char16_t)));
    for (std::u16string& expression : expressions)
        FixedWideField(record, expression, kNameLength);
}

void CScriptStackLevelPayload::Fields(Record& record)
{
    record.Value(level);
}

void CScriptLocalsPayload::Write(CScriptDebugMessage& message)
{
    message.type = ScriptDebugType::Locals;
    m_tree.Serialise(message);
}

bool CScriptLocalsPayload::Read(const CScriptDebugMessage& message)
{
    return m_tree.Deserialise(message);
}

void CScriptWatchesPayload::Write(CScriptDebugMessage& message)
{
    CScriptLocalsPayload::Write(message);
    message.type = ScriptDebugType::Watches;
}
