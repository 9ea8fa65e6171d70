/*
 * Swaps library functions for guards that can test a call before the library sees it. LuaGuard
 * stores the original function and its argument rules in a userdata, the upvalue of the new
 * closure, and the calls below read it from the running closure. They therefore work only inside a
 * guard that LuaGuard installed.
 */
#include "LuaWrapper/interpreter/LuaGuard.h"

#include "LuaWrapper/interpreter/LuaIntegerArguments.h"

#include <lua.hpp>

namespace {

/// The guard's only upvalue: one look finds both, as the guard runs at every call of the function.
struct GuardedFunction {
    lua_CFunction function;
    const LuaIntegerArguments* pWholeNumberArguments; ///< null for a function without such arguments
};

constexpr int kGuarded = 1;

const GuardedFunction& Guarded(lua_State* L)
{
    return *static_cast<const GuardedFunction*>(lua_touserdata(L, lua_upvalueindex(kGuarded)));
}

} // namespace

void LuaGuard(lua_State* L, const char* library, std::initializer_list<const char*> functions, lua_CFunction guard)
{
    lua_getglobal(L, library);
    for (const char* function : functions) {
        lua_getfield(L, -1, function);
        // The name has to hold a native function, as lua_tocfunction gives null for anything else.
        // Only the C pointer is kept, not any upvalues of the function.
        lua_CFunction guarded = lua_tocfunction(L, -1);
        // A guarded function runs in the guard's frame. LuaCallGuarded, if kept as the guarded
        // function, would find the new guard's upvalue there and call itself without end, so the
        // function behind it is taken instead.
        if (guarded == LuaCallGuarded) {
            lua_getupvalue(L, -1, kGuarded);
            guarded = static_cast<const GuardedFunction*>(lua_touserdata(L, -1))->function;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        auto* const upvalue = static_cast<GuardedFunction*>(lua_newuserdata(L, sizeof(GuardedFunction)));
        *upvalue = {guarded, LuaFindIntegerArguments(library, function)};
        lua_pushcclosure(L, guard, 1);
        lua_setfield(L, -2, function);
    }
    lua_pop(L, 1);
}

void LuaCheckGuardedArguments(lua_State* L)
{
    if (const LuaIntegerArguments* const arguments = Guarded(L).pWholeNumberArguments)
        LuaCheckIntegerArguments(L, *arguments);
}

int LuaCallGuarded(lua_State* L)
{
    const GuardedFunction& guarded = Guarded(L);
    if (guarded.pWholeNumberArguments)
        LuaCheckIntegerArguments(L, *guarded.pWholeNumberArguments);
    return guarded.function(L);
}

int LuaCallGuardedFunction(lua_State* L)
{
    return Guarded(L).function(L);
}
