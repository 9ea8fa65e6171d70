#pragma once

struct lua_State;

// The process-wide registry of native functions, by library. It is filled at start-up, before any script runs.

/// Takes its arguments from the stack and returns the number of its results (see LuaValues.h). Lua's errors pass
/// through it as exceptions, so a `catch (...)` in it must rethrow.
using LuaNativeFunc = int (*)(lua_State* L);

/// An interpreter sees the function once the library is published again. Of two with one name, the last wins.
void LuaAddFunction(const char* libName, const char* funcName, LuaNativeFunc function);

/// Publishes a library as the global table of its name. An unknown name does nothing.
void LuaRegisterLibrary(lua_State* L, const char* libName);
