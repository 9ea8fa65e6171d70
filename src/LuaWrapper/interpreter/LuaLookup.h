#pragma once

struct lua_State;

// Globals and fields. Metamethods run, under protection: when one raises an error, that is reported and the result is
// false. A failure leaves the stack as it was. As with Lua's own functions, the caller makes room for what is pushed.

/// Pushes the global, nil too.
bool LuaGetGlobal(lua_State* L, const char* name);

/// Pushes the global when it is a table.
bool LuaGetTable(lua_State* L, const char* name);

/// Pushes a field of the value on the top.
bool LuaGetField(lua_State* L, const char* key);

/// Pushes a global table and then its field.
bool LuaGetTableField(lua_State* L, const char* table, const char* field);

bool LuaRemoveGlobal(lua_State* L, const char* name);

/// Interns a name that the host looks up again and again, and gives the registry reference that keeps it, or LUA_NOREF
/// when it could not be made.
int LuaKeepName(lua_State* L, const char* name);

/// The lookups above, several in a row. They ask only once whether the globals table has a metatable: without one, no
/// lookup in it runs script code that could give it one. A lookup in another table can, GetTableField's last one too,
/// and needs a new LuaGlobals after it.
class LuaGlobals {
public:
    explicit LuaGlobals(lua_State* L);

    bool Get(const char* name) const;
    /// The same, where the registry holds the name under a reference from LuaKeepName, or LUA_NOREF: hashing it again
    /// costs a short call as much as the rest of the lookup.
    bool Get(const char* name, int keptName) const;
    bool GetTable(const char* name) const;
    bool GetTableField(const char* table, const char* field) const;

private:
    lua_State* m_pL;
    bool m_bPlain;
};
