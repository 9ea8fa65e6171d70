#include "LuaWrapper/interpreter/LuaCall.h"

#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/interpreter/LuaBounds.h"
#include "LuaWrapper/interpreter/LuaCompileWork.h"
#include "LuaWrapper/interpreter/LuaDump.h"
#include "LuaWrapper/interpreter/LuaErrors.h"
#include "LuaWrapper/interpreter/LuaFileEnvironment.h"
#include "LuaWrapper/interpreter/LuaLookup.h"
#include "LuaWrapper/interpreter/LuaOutput.h"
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

/// Inside the run of the chunk, which compiling is charged to before it starts.
bool PushChunk(lua_State* L, std::string_view text, const char* chunkName)
{
    if (!LuaAcceptsChunk(L, text)) {
        ReportCompileError(L, chunkName, kLuaPrecompiledRefusal);
        return false;
    }
    if (LuaBoundsInstructions(L) && !LuaProtect(L, 0, [=] {
            LuaChargeCompiling(L, text);
            return 0;
        }))
        return false;

    const os::ScopedCLocale locale;
    if (luaL_loadbuffer(L, text.data(), text.size(), chunkName) == 0)
        return true;
    ReportCompileError(L, chunkName, LuaToText(L, -1));
    return false;
}

/// Pushes the table, when there is one, then the function. False when a lookup fails, with nothing pushed, or when the
/// value found is no function; that stays on the top.
bool PushFunction(const LuaGlobals& globals, lua_State* L, const char* table, const char* function)
{
    return (table ? globals.GetTableField(table, function) : globals.Get(function)) && lua_isfunction(L, -1);
}

void ReportNotAFunction(lua_State* L, const char* table, const char* function)
{
    LuaScriptTraceFormat(L, "Error: (%s:%s) is not a valid function\n", table ? table : "_G", function);
    LuaDumpStack(L, __FILE_NAME__, __LINE__, nullptr, kLuaWholeStack);
}

/// Calls with the arguments from index `handler` on. On success the message handler stands there, below the results.
bool CallAboveHandler(lua_State* L, const char* table, const char* function, int handler, int nargs, int nresults)
{
    const int arguments = lua_gettop(L);
    if (!PushFunction(LuaGlobals(L), L, table, function)) {
        if (lua_gettop(L) > arguments)
            ReportNotAFunction(L, table, function);
        lua_settop(L, arguments);
        return false;
    }
    if (!LuaGetGlobal(L, kLuaErrorHandlerName)) {
        lua_settop(L, arguments);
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

/// The caller has made room for them.
bool PushArguments(lua_State* L, const vector<CScriptValue>& args)
{
    // Texts and tables allocate, which can raise an error. The protected body runs in a frame of its own, which makes
    // its own room.
    if (std::ranges::any_of(args, NeedsAllocation)) {
        return LuaProtect(L, 0, [&] {
            LuaPushValues(L, args);
            return static_cast<int>(args.size());
        });
    }
    LuaPushValuesInRoom(L, args);
    return true;
}

/// Replaces `results` by the values above the handler, which it pops. Reading them is work of the run that made them,
/// under its bounds; a refused reading leaves `results` untouched.
bool ReadResults(lua_State* L, int handler, vector<CScriptValue>& results)
{
    const int count = lua_gettop(L) - handler;
    if (LuaAllPlain(L, handler + 1)) {
        LuaGetResults(L, results, handler + 1);
        return true;
    }
    return LuaProtect(L, count, [&] {
        vector<CScriptValue> read;
        LuaGetResults(L, read, 1);
        results = std::move(read);
        return 0;
    });
}

/// Calls what stands above the handler and reads its results in the same run, so that one bound holds for both; with
/// no results to fill, they are dropped unread.
bool CallAndRead(lua_State* L, int nargs, int handler, vector<CScriptValue>* results)
{
    // Without bounds there is nothing for the reading to be held to, and a run around it would only cost the call: the
    // game's own script is called at every frame.
    if (!LuaHasBounds(L)) {
        if (!LuaProtectedCall(L, nargs, results ? LUA_MULTRET : 0, handler))
            return false;
        if (results)
            LuaGetResults(L, *results, handler + 1);
        return true;
    }
    LuaBeginRun(L);
    const bool called = LuaProtectedCall(L, nargs, results ? LUA_MULTRET : 0, handler)
                        && (!results || ReadResults(L, handler, *results));
    LuaEndRun(L);
    return called;
}

/// Puts the `count` values from `index` on above the rest.
void MoveToTop(lua_State* L, int index, int count)
{
    for (int i = 0; i < count; ++i) {
        lua_pushvalue(L, index);
        lua_remove(L, index);
    }
}

} // namespace

bool LuaDoBuffer(lua_State* L, std::string_view text, const char* chunkName, int environment)
{
    const LuaStackScope stack(L);
    if (!LuaReserveStack(L, kCalleeSlots))
        return false;
    const bool handler = environment == LUA_NOREF ? LuaGetGlobal(L, kLuaErrorHandlerName)
                                                  : LuaPushRawField(L, environment, kLuaErrorHandlerName);
    if (!handler)
        return false;
    // Compiling and running are one run: what the compiler is charged is gone from what the chunk may spend.
    LuaBeginRun(L);
    bool done = PushChunk(L, text, chunkName);
    if (done && environment != LUA_NOREF)
        LuaSetEnvironment(L, environment);
    done = done && LuaProtectedCall(L, 0, 0, stack.Top() + 1);
    LuaEndRun(L);
    return done;
}

bool LuaCallFunction(lua_State* L, const char* table, const char* function, int nargs, int nresults)
{
    const int handler = lua_gettop(L) - nargs + 1;
    if (!LuaReserveStack(L, kCalleeSlots) || !CallAboveHandler(L, table, function, handler, nargs, nresults))
        return false;
    lua_remove(L, handler);
    return true;
}

bool LuaCallMethod(lua_State* L, int environment, int table, const char* tableName, const char* method,
                   const vector<CScriptValue>& args, vector<CScriptValue>* results)
{
    const LuaStackScope stack(L);
    const int handler = stack.Top() + 1;
    const int nargs = static_cast<int>(args.size());
    if (!LuaReserveStack(L, nargs + kCalleeSlots) || !LuaPushRawField(L, environment, kLuaErrorHandlerName))
        return false;
    // Into the order handler, function, self.
    const bool found = LuaProtect(L, 0, [=] {
        lua_rawgeti(L, LUA_REGISTRYINDEX, table);
        lua_pushstring(L, method);
        lua_rawget(L, -2);
        lua_insert(L, -2);
        return 2;
    });
    if (!found)
        return false;
    if (!lua_isfunction(L, handler + 1)) {
        lua_remove(L, handler);
        ReportNotAFunction(L, tableName, method);
        return false;
    }
    return PushArguments(L, args) && CallAndRead(L, nargs + 1, handler, results);
}

bool LuaCall(lua_State* L, const char* table, const char* function, const vector<CScriptValue>& args,
             vector<CScriptValue>& results, int handlerName)
{
    const LuaStackScope stack(L);
    const int handler = stack.Top() + 1;
    const int nargs = static_cast<int>(args.size());
    if (!LuaReserveStack(L, nargs + kCalleeSlots))
        return false;

    // The callee is found before the arguments are pushed, so that they need not be moved below it. The handler comes
    // first, straight after the globals were asked for a metatable.
    const LuaGlobals globals(L);
    if (!globals.Get(kLuaErrorHandlerName, handlerName))
        return false;
    if (!PushFunction(globals, L, table, function)) {
        if (const int found = lua_gettop(L) - handler; found > 0) {
            // Listed as it would stand in a call to it: above the arguments.
            lua_remove(L, handler);
            if (PushArguments(L, args))
                MoveToTop(L, handler, found);
            ReportNotAFunction(L, table, function);
        }
        return false;
    }
    // Into the order handler, function, self.
    if (table)
        lua_insert(L, -2);

    return PushArguments(L, args) && CallAndRead(L, table ? nargs + 1 : nargs, handler, &results);
}
