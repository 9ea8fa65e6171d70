#pragma once

struct lua_State;

/// Charges to the run the work of the library functions whose work grows with their arguments or with a table that
/// they are given, and that allocate nothing for it, or nothing for a result equal to a text that the interpreter
/// already holds: a guard in front of `format` and `os.date`, which go through their texts once, and our own, which
/// charge as they go, in the place of the others. For an interpreter with a bound on instructions; call once its
/// libraries are open and their arguments guarded. Can raise a Lua error.
void LuaChargeLibraryWork(lua_State* L);
