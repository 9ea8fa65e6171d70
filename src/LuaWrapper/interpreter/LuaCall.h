#pragma once

#include "LuaWrapper/values/CScriptValue.h"

struct lua_State;

// The ways into a script. Each reports what goes wrong, and no script's error gets past them.

/// Compiles and runs a chunk, and drops its results.
bool LuaDoBuffer(lua_State* L, std::string_view text, const char* chunkName);

/// Calls a global function or, when `table` is not null, a method of that global table, which it gets as `self`.
/// The results replace the `nargs` arguments on the stack. The arguments stay when the function is not found, and are
/// gone when it fails.
bool LuaCallFunction(lua_State* L, const char* table, const char* function, int nargs, int nresults);

/// The whole call, which leaves the stack as it was. On failure `results` is untouched.
bool LuaCall(lua_State* L, const char* table, const char* function, const vector<CScriptValue>& args,
             vector<CScriptValue>& results);
