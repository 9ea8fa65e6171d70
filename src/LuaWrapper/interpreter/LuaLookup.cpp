/*
 * Reads globals and table fields for the host, taking a direct path when no metamethod can run and
 * going through LuaProtect otherwise. PushField makes that choice for the lookups by string.
 * LuaGlobals caches the answer for the globals table, and the free lookup functions for globals
 * build a fresh one on each call.
 */
#include "LuaWrapper/interpreter/LuaLookup.h"

#include "LuaWrapper/interpreter/LuaOutput.h"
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

/// A table without a metatable runs no script code when it is read, and needs no protection.
bool LacksMetatable(lua_State* L, int index)
{
    if (!lua_getmetatable(L, index))
        return true;
    lua_pop(L, 1);
    return false;
}

/// `index` is that of the value, or of the top.
bool PushField(lua_State* L, int index, const char* key, bool isPlainTable)
{
    if (isPlainTable) {
        lua_getfield(L, index, key);
        return true;
    }
    // The protected call consumes this copy, so the indexed value stays on the stack whether or
    // not the lookup fails.
    lua_pushvalue(L, index);
    return ReplaceByField(L, key);
}

} // namespace

LuaGlobals::LuaGlobals(lua_State* L) : m_pL(L), m_bPlain(LacksMetatable(L, LUA_GLOBALSINDEX)) {}

bool LuaGlobals::Get(const char* name) const
{
    return PushField(m_pL, LUA_GLOBALSINDEX, name, m_bPlain);
}

bool LuaGlobals::Get(const char* name, int keptName) const
{
    if (!m_bPlain || keptName == LUA_NOREF)
        return Get(name);
    // The raw read replaces the pushed name by its value, and skips no metamethod because the
    // globals table is plain here.
    lua_rawgeti(m_pL, LUA_REGISTRYINDEX, keptName);
    lua_rawget(m_pL, LUA_GLOBALSINDEX);
    return true;
}

bool LuaGlobals::GetTable(const char* name) const
{
    if (Get(name)) {
        if (lua_istable(m_pL, -1))
            return true;
        lua_pop(m_pL, 1);
    }
    LuaScriptTraceFormat(m_pL, "LuaGetTable fail to get %s as a table\n", name);
    return false;
}

bool LuaGlobals::GetTableField(const char* table, const char* field) const
{
    if (!GetTable(table))
        return false;
    // The cached flag covers the globals table only, so this table is asked anew. On success two
    // values remain, the field above its table.
    if (PushField(m_pL, -1, field, LacksMetatable(m_pL, -1)))
        return true;
    lua_pop(m_pL, 1);
    return false;
}

bool LuaGetGlobal(lua_State* L, const char* name)
{
    return LuaGlobals(L).Get(name);
}

bool LuaGetTable(lua_State* L, const char* name)
{
    return LuaGlobals(L).GetTable(name);
}

bool LuaGetField(lua_State* L, const char* key)
{
    // The type check matters: nil or a number has no metatable by default either, yet indexing it
    // raises an error, which needs the protected path.
    return PushField(L, -1, key, lua_istable(L, -1) && LacksMetatable(L, -1));
}

bool LuaGetTableField(lua_State* L, const char* table, const char* field)
{
    return LuaGlobals(L).GetTableField(table, field);
}

bool LuaRemoveGlobal(lua_State* L, const char* name)
{
    // Even assigning nil can run a `__newindex` metamethod.
    return LuaProtect(L, 0, [=] {
        lua_pushnil(L);
        lua_setglobal(L, name);
        return 0;
    });
}

int LuaKeepName(lua_State* L, const char* name)
{
    // Keeps this value if the protected call fails before luaL_ref returns.
    int reference = LUA_NOREF;
    LuaProtect(L, 0, [&] {
        lua_pushstring(L, name);
        reference = luaL_ref(L, LUA_REGISTRYINDEX);
        return 0;
    });
    return reference;
}
