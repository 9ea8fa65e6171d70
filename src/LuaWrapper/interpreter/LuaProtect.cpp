/*
 * Runs host code inside Lua's protected calls, so that an error raised there comes back as a false
 * result. Protect leaves the body in a thread-local pointer and calls a C function kept in the
 * registry, which takes the pointer and runs the body.
 */
#include "LuaWrapper/interpreter/LuaProtect.h"

#include "LuaWrapper/interpreter/LuaBounds.h"
#include "LuaWrapper/interpreter/LuaErrors.h"
#include "LuaWrapper/interpreter/LuaOutput.h"
#include "LuaWrapper/interpreter/LuaStack.h"
#include "platform/os/ScopedCLocale.h"

#include <utility>

namespace {

/// Kept off the Lua stack, where a script with the debug library could forge it.
thread_local const lua_detail::ProtectedBody* g_pPendingBody;

/// Its address is the registry key of RunPendingBody.
char g_runnerKey;

int RunPendingBody(lua_State*)
{
    // Taking the body also clears it, so a call that Protect did not set up finds null and returns
    // no results.
    const lua_detail::ProtectedBody* const body = std::exchange(g_pPendingBody, nullptr);
    return body ? body->run(body->closure) : 0;
}

int StoreRunner(lua_State* L)
{
    lua_pushlightuserdata(L, &g_runnerKey);
    lua_pushcfunction(L, RunPendingBody);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 0;
}

void PushStoredRunner(lua_State* L)
{
    lua_pushlightuserdata(L, &g_runnerKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

/// Making a function allocates, which itself needs protection; so it is made once for each interpreter.
void PushRunner(lua_State* L)
{
    PushStoredRunner(L);
    if (lua_isfunction(L, -1))
        return;
    lua_pop(L, 1);
    // One value is pushed either way: on failure it is the error message, left where the runner
    // would be.
    if (lua_cpcall(L, StoreRunner, nullptr) == 0)
        PushStoredRunner(L);
}

} // namespace

bool LuaProtectedCall(lua_State* L, int argumentCount, int resultCount, int handlerIndex)
{
    const os::ScopedCLocale locale;
    LuaBeginOutputRun(L);
    LuaBeginRun(L);
    // An error comes back as a status, so the two ends below still run, in reverse order of the
    // begins.
    const bool succeeded = lua_pcall(L, argumentCount, resultCount, handlerIndex) == 0;
    LuaEndRun(L);
    LuaEndOutputRun(L);
    return succeeded;
}

bool lua_detail::Protect(lua_State* L, int argumentCount, const ProtectedBody& body)
{
    if (!LuaReserveStack(L, 1)) {
        lua_pop(L, argumentCount);
        return false;
    }
    PushRunner(L);
    // With two arguments, `a b runner` becomes `runner a b` (index -3), the order that lua_pcall
    // needs.
    lua_insert(L, -argumentCount - 1);

    const ProtectedBody* const outerBody = std::exchange(g_pPendingBody, &body);
    const bool succeeded = LuaProtectedCall(L, argumentCount, LUA_MULTRET, 0);
    // If the call failed before the runner started, the pointer would still hold this body, which
    // may not outlive the call.
    g_pPendingBody = outerBody;
    if (succeeded)
        return true;

    if (const std::string_view error = LuaToText(L, -1); !error.empty())
        LuaReportError(L, "Error:", "=[C]", -1, LuaErrorToAnsi(error).c_str());
    // The failed call has already replaced the runner and its arguments with one error value.
    lua_pop(L, 1);
    return false;
}

bool LuaReserveStack(lua_State* L, int count)
{
    if (lua_checkstack(L, count))
        return true;
    LuaReportError(nullptr, "Lua stack overflow", "", 0, "");
    return false;
}
