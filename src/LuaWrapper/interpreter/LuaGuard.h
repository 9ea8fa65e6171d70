#pragma once

#include <initializer_list>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

/// Puts a guard in the place of library functions. The guard ends with LuaCallGuarded when it has no objection. A
/// library function is guarded once: a guard that takes the place of another takes over the function that it guarded,
/// and the arguments that it checked.
void LuaGuard(lua_State* L, const char* library, std::initializer_list<const char*> functions, lua_CFunction guard);

/// Raises Lua's error for an argument of the guarded function that it takes as a whole number and that does not fit
/// (see LuaIntegerArguments.h). For a guard that reads such an argument itself.
void LuaCheckGuardedArguments(lua_State* L);

/// Checks the arguments that the guarded function takes as whole numbers (see LuaIntegerArguments.h), and runs it in
/// the guard's own frame, so that its errors name it and its caller as ever.
int LuaCallGuarded(lua_State* L);

/// Runs the guarded function as LuaCallGuarded does, for a guard that has checked its arguments with
/// LuaCheckGuardedArguments already: each check costs every call of the function.
int LuaCallGuardedFunction(lua_State* L);
