/*
 * Turns script values and the outcome of Lua code into text that a test can compare with one
 * expected string. Evaluate wraps statements in a global function and runs it through
 * CallAndSpell, which spells the results with Spell. EvaluateWithTheLibrary runs statements in a
 * fresh stock Lua state instead, so that both answers can be compared.
 */
#include "support/LuaWrapper/ScriptHostTest.h"

#include "LuaWrapper/interpreter/LuaCall.h"
#include "platform/os/Format.h"

#include <lua.hpp>
#include <memory>

namespace {

// Stands without quotes, so a script that returns the text "failed" is spelled differently.
constexpr char kFailed[] = "failed";

// Declared ahead because lists and values spell each other: a table's entries may be tables.
std::string SpellValue(const CScriptValue& value);

std::string SpellList(const vector<CScriptValue>& keys, const vector<CScriptValue>& values)
{
    std::string text;
    for (int i = 0; i < std::ssize(values); ++i) {
        text += i > 0 ? ", " : "";
        // No keys means a plain list; otherwise keys and values run in parallel, one key for each
        // value.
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
    // The line break before `end` keeps a closing `--` comment in the statements from swallowing
    // it. Each call replaces the global of the call before.
    const std::string text = std::string("rawset(_G, 'Evaluated', function() ").append(statements).append("\nend)");
    return LuaDoBuffer(state.GetInterpreter(), text, "test") ? CallAndSpell(state, nullptr, "Evaluated") : kFailed;
}

std::string EvaluateWithTheLibrary(std::string_view statements)
{
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
    lua_State* const L = state.get();
    luaL_openlibs(L);
    if (luaL_loadbuffer(L, statements.data(), statements.size(), "test") != 0 || lua_pcall(L, 0, 1, 0) != 0)
        return kFailed;
    // lua_isstring also accepts numbers, so a returned 3 gives "3" in quotes here, where Evaluate
    // gives a bare 3.
    return '"' + std::string(lua_isstring(L, -1) ? lua_tostring(L, -1) : "not a text") + '"';
}
