#pragma once

struct lua_State;

/// Puts our own `table.sort` in the place of the library's, for an interpreter with a bound on instructions. The
/// library's quicksort makes n^2 / 4 comparisons of a list laid out against its choice of pivots, all in one
/// instruction. Ours runs the same quicksort, so that a script sees the same order of equal elements, the same calls
/// of its order function and the same errors, but hands what is left to a heap sort once it has spent more comparisons
/// than any other list takes; and it charges every comparison to the run. Can raise a Lua error.
void LuaOpenBoundedSort(lua_State* L);
