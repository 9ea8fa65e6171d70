#pragma once

#include "LuaWrapper/values/CScriptValue.h"

#include <lua.hpp>

// The ways into a script. Each reports what goes wrong, and no script's error gets past them.

/// Compiles and runs a chunk, and drops its results. With an environment (a registry reference, see
/// LuaFileEnvironment.h) the chunk runs in it, and its message handler is the one that it holds. Compiling is charged
/// to the chunk's run by its work (see LuaCompileWork.h), and refused when that would overrun the run's bounds.
bool LuaDoBuffer(lua_State* L, std::string_view text, const char* chunkName, int environment = LUA_NOREF);

/// Calls a global function or, when `table` is not null, a method of that global table, which it gets as `self`.
/// The results replace the `nargs` arguments on the stack. The arguments stay when the function is not found, and are
/// gone when it fails.
bool LuaCallFunction(lua_State* L, const char* table, const char* function, int nargs, int nresults);

/// Calls `table[method]` with the table as `self`, both read raw: a data file's script may have given its table a
/// metatable, which the host does not run. The table and the environment whose message handler serves are registry
/// references; `tableName` is for the report when the method is missing. Results are read as LuaCall reads them; with
/// `results` null they are dropped unread.
bool LuaCallMethod(lua_State* L, int environment, int table, const char* tableName, const char* method,
                   const vector<CScriptValue>& args, vector<CScriptValue>* results);

/// The whole call, which leaves the stack as it was. On failure `results` is untouched. `handlerName` is the name of
/// the message handler as LuaKeepName keeps it, or LUA_NOREF. The results are read inside the run that made them, as
/// its work and under its bounds, all of them on one account (see LuaGetResults); a reading stopped there fails the
/// call.
bool LuaCall(lua_State* L, const char* table, const char* function, const vector<CScriptValue>& args,
             vector<CScriptValue>& results, int handlerName = LUA_NOREF);
