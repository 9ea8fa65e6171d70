#pragma once

struct lua_State;

/// Puts our own matcher in the place of the string library's find, match, gmatch (gfind) and gsub, for an interpreter
/// with a bound on instructions. It speaks the same pattern language and gives the same results, but charges every
/// step that it takes to the run's instructions, so that a pattern that backtracks without end is stopped as a loop
/// is. Its recursion is bounded, and a pattern that would go deeper is refused. Can raise a Lua error.
void LuaOpenBoundedPatterns(lua_State* L);
