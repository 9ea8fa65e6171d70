#include "LuaWrapper/interpreter/LuaCall.h"

#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/interpreter/LuaDump.h"
#include "LuaWrapper/interpreter/LuaErrors.h"
#include "LuaWrapper/interpreter/LuaLookup.h"
#include "LuaWrapper/interpreter/LuaProtect.h"
#include "LuaWrapper/interpreter/LuaSandbox.h"
#include "LuaWrapper/interpreter/LuaStack.h"
#include "LuaWrapper/values/LuaValues.h"
#include "platform/os/ScopedCLocale.h"

namespace {

void ReportCompileError(lua_State* L, const char* chunkName, std::string_view error)
{
    int line = 0;
    std::string message(error);
    LuaParseErrorLine(error, &line, &message);
    LuaReportError(L, "DoBuffer compiling", chunkName, line, LuaErrorToAnsi(message).c_str());
}

bool PushChunk(lua_State* L, std::string_view text, const char* chunkName)
{
    if (!LuaReserveStack(L, 1))
        return false;
    if (!LuaAcceptsChunk(L, text)) {
        ReportCompileError(L, chunkName, kLuaPrecompiledRefusal);
        return false;
    }

    const os::ScopedCLocale locale;
    if (luaL_loadbuffer(L, text.data(), text.size(), chunkName) == 0)
        return true;
    ReportCompileError(L, chunkName, LuaToText(L, -1));
    return false;
}

/// Pushes the table, when there is one, then the function, then the message handler.
bool PushCallee(lua_State* L, const char* table, const char* function)
{
    if (!(table ? LuaGetTableField(L, table, function) : LuaGetGlobal(L, function)))
        return false;
    if (lua_isfunction(L, -1))
        return LuaGetGlobal(L, kLuaErrorHandlerName);

    LuaTraceFormat("Error: (%s:%s) is not a valid function\n", table ? table : "_G", function);
    LuaDumpStack(L, __FILE_NAME__, __LINE__, nullptr, kLuaWholeStack);
    return false;
}

bool NeedsAllocation(const CScriptValue& value)
{
    return value.GetType() == CScriptValue::Type::String || value.GetType() == CScriptValue::Type::Table;
}

bool PushArguments(lua_State* L, const vector<CScriptValue>& args)
{
    const int count = static_cast<int>(args.size());
    const auto push = [&] {
        LuaPushValues(L, args);
        return count;
    };
    if (!LuaReserveStack(L, count))
        return false;
    if (std::ranges::any_of(args, NeedsAllocation))
        return LuaProtect(L, 0, push);
    push();
    return true;
}

} // namespace

bool LuaDoBuffer(lua_State* L, std::string_view text, const char* chunkName)
{
    const LuaStackScope stack(L);
    return LuaGetGlobal(L, kLuaErrorHandlerName) && PushChunk(L, text, chunkName)
           && LuaProtectedCall(L, 0, 0, stack.Top() + 1);
}

bool LuaCallFunction(lua_State* L, const char* table, const char* function, int nargs, int nresults)
{
    const int top = lua_gettop(L);
    if (!PushCallee(L, table, function)) {
        lua_settop(L, top);
        return false;
    }

    // Into the order handler, function, self, arguments.
    const int handler = top - nargs + 1;
    const int selfCount = table ? 1 : 0;
    lua_insert(L, handler);
    lua_insert(L, handler + 1);
    if (table)
        lua_insert(L, handler + 2);

    if (!LuaProtectedCall(L, selfCount + nargs, nresults, handler)) {
        lua_settop(L, handler - 1);
        return false;
    }
    lua_remove(L, handler);
    return true;
}

bool LuaCall(lua_State* L, const char* table, const char* function, const vector<CScriptValue>& args,
             vector<CScriptValue>& results)
{
    const LuaStackScope stack(L);
    if (!PushArguments(L, args) || !LuaCallFunction(L, table, function, static_cast<int>(args.size()), LUA_MULTRET))
        return false;
    LuaGetResults(L, results, stack.Top() + 1);
    return true;
}
