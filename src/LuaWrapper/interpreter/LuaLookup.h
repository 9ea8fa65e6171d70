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
