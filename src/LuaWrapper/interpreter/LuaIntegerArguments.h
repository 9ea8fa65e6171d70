#pragma once

#include <array>
#include <cstdint>

struct lua_State;

/// The library reads these arguments as whole numbers by a plain cast, which turns a number that does not fit into
/// another one (2^32 + 1 into 1, infinity into 0) or, past the range of its type, into anything at all.
enum class LuaWholeNumber : std::uint8_t { None, Int, Integer };

/// The arguments of a library function that are counts, places or ranges.
struct LuaIntegerArguments {
    const char* szLibrary;
    const char* szFunction;
    std::array<LuaWholeNumber, 4> arguments;    ///< by place, from the first
    LuaWholeNumber rest = LuaWholeNumber::None; ///< every argument after those
    int iOnlyWithCount = 0;                     ///< checked only for calls with so many arguments; 0 for every call
};

/// Null for a function without such arguments.
const LuaIntegerArguments* LuaFindIntegerArguments(const char* library, const char* function);

/// Raises Lua's error for an argument that is a number, or a text that reads as one, out of its type's range: a
/// bad argument, "number out of range".
void LuaCheckIntegerArguments(lua_State* L, const LuaIntegerArguments& arguments);

/// The same for one argument, which it gives as a number: 0 for one that is not a number and does not read as one.
/// For our own functions that read such arguments.
double LuaCheckedWholeNumber(lua_State* L, int place, LuaWholeNumber kind);

/// Puts checks in front of every library function of the interpreter that has such arguments, and its own `unpack` in
/// the place of the library's, which writes past the end of the stack for a range whose count does not fit.
void LuaGuardIntegerArguments(lua_State* L);
