#include "LuaWrapper/interpreter/LuaLookup.h"

#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/interpreter/LuaProtect.h"

#include <lua.hpp>

namespace {

/// Replaces the value on the top by its field, or drops it on failure.
bool ReplaceByField(lua_State* L, const char* key)
{
    return LuaProtect(L, 1, [=] {
        lua_getfield(L, 1, key);
        return 1;
    });
}

/// `index` is that of a table, or of the top.
bool PushField(lua_State* L, int index, const char* key, bool isTable)
{
    // A table without a metatable runs no script code, and needs no protection.
    if (isTable) {
        if (!lua_getmetatable(L, index)) {
            lua_getfield(L, index, key);
            return true;
        }
        lua_pop(L, 1);
    }
    lua_pushvalue(L, index);
    return ReplaceByField(L, key);
}

} // namespace

bool LuaGetGlobal(lua_State* L, const char* name)
{
    return PushField(L, LUA_GLOBALSINDEX, name, true);
}

bool LuaGetTable(lua_State* L, const char* name)
{
    if (LuaGetGlobal(L, name)) {
        if (lua_istable(L, -1))
            return true;
        lua_pop(L, 1);
    }
    LuaTraceFormat("LuaGetTable fail to get %s as a table\n", name);
    return false;
}

bool LuaGetField(lua_State* L, const char* key)
{
    return PushField(L, -1, key, lua_istable(L, -1));
}

bool LuaGetTableField(lua_State* L, const char* table, const char* field)
{
    if (!LuaGetTable(L, table))
        return false;
    if (PushField(L, -1, field, true))
        return true;
    lua_pop(L, 1);
    return false;
}

bool LuaRemoveGlobal(lua_State* L, const char* name)
{
    return LuaProtect(L, 0, [=] {
        lua_pushnil(L);
        lua_setglobal(L, name);
        return 0;
    });
}
