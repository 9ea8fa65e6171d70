#pragma once

struct lua_State;

// The scripts of data files share one interpreter, but each file's scripts run in an environment of their own: a
// globals table with copies of the libraries, as a fresh interpreter would give them. Whatever a file does to its
// globals, to its libraries or to the metatable of texts stays with that file.
//
// - Texts share one metatable in an interpreter. Its `__index` looks up the environment of the function that indexes a
//   text, and goes on through that file's view of the metatable, which is what the file's `getmetatable('')` returns.
// - The globals table of the interpreter, which the host's own code uses, is never handed to a file: `_G`, `getfenv`
//   of a native function or of the thread, and the chunks that `load` and `loadstring` make give the file's own.
// - A script cannot change the environment of the interpreter's main thread, which all files run on.
// - The collector runs again after every call into a file, with the settings that it starts with, so that a script
//   that stops it leaves every later file's memory to grow.

/// Call once the libraries and the host's globals are in place: each environment is made from what they are then. Can
/// raise a Lua error.
void LuaIsolateFiles(lua_State* L);

/// Whether LuaIsolateFiles was called. Needs one free slot on the stack.
bool LuaIsolatesFiles(lua_State* L);

/// A fresh environment, as a reference in the registry, or LUA_NOREF when it could not be made (which is traced).
int LuaNewFileEnvironment(lua_State* L);

/// Pushes `table[key]`, read raw, of a table held by a registry reference. False, with nothing pushed, on failure.
bool LuaPushRawField(lua_State* L, int table, const char* key);

/// `table[key] = value` for the value on the top, which is popped, written raw. False on failure.
bool LuaSetRawField(lua_State* L, int table, const char* key);

/// Sets the environment of the function on the top to a table held by a registry reference.
void LuaSetEnvironment(lua_State* L, int table);

/// Lets the collector run again, with its first settings. No error.
void LuaRestoreCollector(lua_State* L);
