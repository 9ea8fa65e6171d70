#pragma once

#include "LuaWrapper/values/CScriptValue.h"

struct lua_State;

// Between CScriptValue and the interpreter's stack. A native function takes its arguments with
// `LuaGetResults(L, args, 1)`, and ends with `LuaPushValues(L, results)` and their count.

/// False, with `out` unchanged, for nil, a function or a thread; a table leaves such values out. Any userdata becomes
/// a pointer. What leads back into a table being read, or is absurdly deep or large, is left out with a trace line.
/// Inside a run (see LuaBounds.h) reading is the script's work: it is charged to the run, what it makes is held against
/// the bound on memory, and it raises the error that stops a script over its bound, so it belongs in a native function
/// or under LuaProtect there.
bool LuaGetValue(lua_State* L, int index, CScriptValue* out);

/// Replaces `out` by the values from `first` to the top. Those that do not convert are dropped, so later ones move up.
/// All of them are one reading, on one account, as LuaGetValue's; raising, it leaves `out` cleared.
void LuaGetResults(lua_State* L, vector<CScriptValue>& out, int first);

/// Whether the values from `first` to the top hold no text and no table: reading them costs nothing and raises no
/// error.
bool LuaAllPlain(lua_State* L, int first);

/// A text ends at its first zero byte, and a table entry with a nil key is left out. These two can raise a Lua error,
/// so they belong in a native function or under LuaProtect.
void LuaPushValue(lua_State* L, const CScriptValue& value);
void LuaPushValues(lua_State* L, const vector<CScriptValue>& values);
/// The same where the caller has made room for them.
void LuaPushValuesInRoom(lua_State* L, const vector<CScriptValue>& values);
