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

/// The message handler, the function and its table.
constexpr int kCalleeSlots = 3;

void ReportCompileError(lua_State* L, const char* chunkName, std::string_view error)
{
    int line = 0;
    std::string message(error);
    LuaParseErrorLine(error, &line, &message);
    LuaReportError(L, "DoBuffer compiling", chunkName, line, LuaErrorToAnsi(message).c_str());
}

bool PushChunk(lua_State* L, std::string_view text, const char* chunkName)
{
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

/// Calls with the arguments from index `handler` on. On success the message handler stands there, below the results.
bool CallAboveHandler(lua_State* L, const char* table, const char* function, int handler, int nargs, int nresults)
{
    if (!PushCallee(L, table, function)) {
        lua_settop(L, handler + nargs - 1);
        return false;
    }

    // Into the order handler, function, self, arguments.
    lua_insert(L, handler);
    lua_insert(L, handler + 1);
    if (table)
        lua_insert(L, handler + 2);

    if (LuaProtectedCall(L, table ? nargs + 1 : nargs, nresults, handler))
        return true;
    lua_settop(L, handler - 1);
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
    if (!LuaReserveStack(L, count + kCalleeSlots))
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
    return LuaReserveStack(L, kCalleeSlots) && LuaGetGlobal(L, kLuaErrorHandlerName) && PushChunk(L, text, chunkName)
           && LuaProtectedCall(L, 0, 0, stack.Top() + 1);
}

bool LuaCallFunction(lua_State* L, const char* table, const char* function, int nargs, int nresults)
{
    const int handler = lua_gettop(L) - nargs + 1;
    if (!LuaReserveStack(L, kCalleeSlots) || !CallAboveHandler(L, table, function, handler, nargs, nresults))
        return false;
    lua_remove(L, handler);
    return true;
}

bool LuaCall(lua_State* L, const char* table, const char* function, const vector<CScriptValue>& args,
             vector<CScriptValue>& results)
{
    const LuaStackScope stack(L);
    const int handler = stack.Top() + 1;
    const int nargs = static_cast<int>(args.size());
    if (!PushArguments(L, args) || !CallAboveHandler(L, table, function, handler, nargs, LUA_MULTRET))
        return false;
    LuaGetResults(L, results, handler + 1);
    return true;
}
