#include "LuaWrapper/interpreter/LuaGuard.h"

#include "LuaWrapper/interpreter/LuaIntegerArguments.h"

#include <lua.hpp>

namespace {

constexpr int kGuardedFunction = 1;
constexpr int kWholeNumberArguments = 2;

} // namespace

void LuaGuard(lua_State* L, const char* library, std::initializer_list<const char*> functions, lua_CFunction guard)
{
    lua_getglobal(L, library);
    for (const char* function : functions) {
        lua_getfield(L, -1, function);
        if (lua_tocfunction(L, -1) == LuaCallGuarded) {
            lua_getupvalue(L, -1, kGuardedFunction);
            lua_replace(L, -2);
        }
        if (const LuaIntegerArguments* arguments = LuaFindIntegerArguments(library, function))
            lua_pushlightuserdata(L, const_cast<LuaIntegerArguments*>(arguments));
        else
            lua_pushnil(L);
        lua_pushcclosure(L, guard, 2);
        lua_setfield(L, -2, function);
    }
    lua_pop(L, 1);
}

void LuaCheckGuardedArguments(lua_State* L)
{
    if (const auto* arguments =
            static_cast<const LuaIntegerArguments*>(lua_touserdata(L, lua_upvalueindex(kWholeNumberArguments))))
        LuaCheckIntegerArguments(L, *arguments);
}

int LuaCallGuarded(lua_State* L)
{
    LuaCheckGuardedArguments(L);
    return LuaCallGuardedFunction(L);
}

int LuaCallGuardedFunction(lua_State* L)
{
    return lua_tocfunction(L, lua_upvalueindex(kGuardedFunction))(L);
}
