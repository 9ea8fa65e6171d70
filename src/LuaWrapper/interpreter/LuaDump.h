#pragma once

struct lua_State;

// Listings for LuaTrace. One listing shows the entries of each table once.

inline constexpr int kLuaWholeStack = -1;

void LuaDumpValue(lua_State* L, int index, const char* name);

/// Lists `count` values from the top down. `title` may be null.
void LuaDumpStack(lua_State* L, const char* file, int line, const char* title, int count);
