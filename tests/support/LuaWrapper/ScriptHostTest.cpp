#include "support/LuaWrapper/ScriptHostTest.h"

#include "LuaWrapper/interpreter/LuaCall.h"
#include "platform/os/Format.h"

namespace {

constexpr char kFailed[] = "failed";

std::string SpellValue(const CScriptValue& value);

std::string SpellList(const vector<CScriptValue>& keys, const vector<CScriptValue>& values)
{
    std::string text;
    for (int i = 0; i < std::ssize(values); ++i) {
        text += i > 0 ? ", " : "";
        text += keys.empty() ? "" : '[' + SpellValue(keys[i]) + "]=";
        text += SpellValue(values[i]);
    }
    return text;
}

std::string SpellValue(const CScriptValue& value)
{
    using enum CScriptValue::Type;
    switch (value.GetType()) {
    case Boolean: return value.GetBool() ? "true" : "false";
    case Number: return os::Format("%.14g", value.GetNumber());
    case String: return '"' + value.GetString().GetUtf8() + '"';
    case Table: return '{' + SpellList(value.GetKeys(), value.GetValues()) + '}';
    case Pointer: return os::Format("%p", value.GetPointer());
    case Nil: break;
    }
    return "nil";
}

} // namespace

std::string Spell(const vector<CScriptValue>& values)
{
    return SpellList({}, values);
}

std::string CallAndSpell(CLuaState& state, const char* table, const char* function, const vector<CScriptValue>& args)
{
    vector<CScriptValue> results;
    return state.Call(table, function, args, results) ? Spell(results) : kFailed;
}

std::string Evaluate(CLuaState& state, std::string_view statements)
{
    const std::string text = std::string("rawset(_G, 'Evaluated', function() ").append(statements).append("\nend)");
    return LuaDoBuffer(state.GetInterpreter(), text, "test") ? CallAndSpell(state, nullptr, "Evaluated") : kFailed;
}
