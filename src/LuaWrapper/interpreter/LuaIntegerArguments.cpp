/*
 * Refuses numbers that would not survive the library's cast to a whole number. One table says
 * which arguments of which function are read that way; LuaGuard looks a function's row up when it
 * installs a guard, and the guard checks the arguments against that row at each call. `unpack` is
 * replaced outright and `random` gets a further test, because there two ends that fit can still
 * span a range that does not.
 */
#include "LuaWrapper/interpreter/LuaIntegerArguments.h"

#include "LuaWrapper/interpreter/LuaBounds.h"
#include "LuaWrapper/interpreter/LuaGuard.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <lua.hpp>
#include <string_view>

namespace {

using enum LuaWholeNumber;

// The globals table holds itself under this name, so base functions are looked up like those of
// any other library.
constexpr char kBaseLibrary[] = "_G";

// Places left out of a row are None and go unchecked: `rep` has only its second argument tested.
constexpr LuaIntegerArguments kIntegerArguments[] = {
    {kBaseLibrary, "collectgarbage", {None, Int}},
    {kBaseLibrary, "error", {None, Int}},
    {kBaseLibrary, "getfenv", {Int}},
    {kBaseLibrary, "setfenv", {Int}},
    {kBaseLibrary, "select", {Int}},
    {kBaseLibrary, "tonumber", {None, Int}},
    {kBaseLibrary, "unpack", {None, Int, Int}},
    {LUA_STRLIBNAME, "byte", {None, Integer, Integer}},
    {LUA_STRLIBNAME, "char", {Int, Int, Int, Int}, Int},
    {LUA_STRLIBNAME, "find", {None, None, Integer}},
    {LUA_STRLIBNAME, "match", {None, None, Integer}},
    {LUA_STRLIBNAME, "gsub", {None, None, None, Int}},
    {LUA_STRLIBNAME, "rep", {None, Int}},
    {LUA_STRLIBNAME, "sub", {None, Integer, Integer}},
    // With two arguments the second is the value to insert.
    {LUA_TABLIBNAME, "insert", {None, Int}, None, 3},
    {LUA_TABLIBNAME, "remove", {None, Int}},
    {LUA_TABLIBNAME, "concat", {None, None, Int, Int}},
    {LUA_TABLIBNAME, "setn", {None, Int}},
    {LUA_MATHLIBNAME, "ldexp", {None, Int}},
    {LUA_MATHLIBNAME, "random", {Int, Int}},
    {LUA_MATHLIBNAME, "randomseed", {Int}},
    {LUA_OSLIBNAME, "date", {None, Integer}},
};

// A power of two is exact as a double. The largest 64-bit integer is not and would round up to
// this value, so the upper test is a strict "less than".
constexpr double kIntegerLimit = 0x1p63;

// NaN fails every comparison and infinity lies outside both ranges, so neither fits Int or
// Integer.
bool Fits(double number, LuaWholeNumber kind)
{
    switch (kind) {
    // The bounds are one past the range and exclusive: 2147483647.9 fits, as it is cast to
    // 2147483647, while 2147483648 is refused.
    case Int:
        // The cast drops the fraction.
        return number > std::numeric_limits<int>::min() - 1.0 && number < std::numeric_limits<int>::max() + 1.0;
    case Integer: return number >= -kIntegerLimit && number < kIntegerLimit;
    case None: break;
    }
    return true;
}

LuaWholeNumber KindOf(const LuaIntegerArguments& arguments, int place)
{
    // Places count from 1. The fifth argument of `char` is past the array and takes the kind in
    // `rest`.
    return place <= static_cast<int>(arguments.arguments.size()) ? arguments.arguments[place - 1] : arguments.rest;
}

int CheckedInt(lua_State* L, int place)
{
    const lua_Number number = luaL_checknumber(L, place);
    if (!Fits(number, Int))
        luaL_argerror(L, place, "number out of range");
    return static_cast<int>(number);
}

/// The library's `unpack` counts the values of a range in an int, and pushes them without end when that wraps.
int Unpack(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    // The ends are kept as lua_Integer so that a 64-bit count cannot wrap: from -2147483648 to
    // 2147483647 it is 4294967296, which is refused below.
    const lua_Integer first = lua_isnoneornil(L, 2) ? 1 : CheckedInt(L, 2);
    const lua_Integer last = lua_isnoneornil(L, 3) ? static_cast<lua_Integer>(lua_objlen(L, 1)) : CheckedInt(L, 3);
    // An empty table gives 1 and 0 by default, and so no results.
    if (first > last)
        return 0;
    const lua_Integer count = last - first + 1;
    // The size is tested before the cast to int, and the stack is grown before the loop, since
    // lua_rawgeti does not make room itself.
    if (count > std::numeric_limits<int>::max() || !lua_checkstack(L, static_cast<int>(count)))
        return luaL_error(L, "too many results to unpack");
    // Each value is looked up and pushed.
    LuaChargeInstructions(L, count);
    for (lua_Integer i = first; i <= last; ++i)
        lua_rawgeti(L, 1, static_cast<int>(i));
    return static_cast<int>(count);
}

/// The library counts the numbers of an interval in an int too: one that does not fit gives numbers outside it.
int GuardRandom(lua_State* L)
{
    constexpr int kArgumentsWithLowerEnd = 2;
    if (lua_gettop(L) == kArgumentsWithLowerEnd && lua_isnumber(L, 1) && lua_isnumber(L, 2)) {
        // The fraction is dropped first, as the library's cast does, so that the count is taken
        // from the ends it will use.
        const double lower = std::trunc(lua_tonumber(L, 1));
        const double upper = std::trunc(lua_tonumber(L, 2));
        // From 0 to 2147483647 there are 2147483648 numbers, one too many; from 1 the count just
        // fits. Ends that do not fit by themselves are left to LuaCallGuarded, which reports them.
        if (Fits(lower, Int) && Fits(upper, Int) && upper - lower + 1 > std::numeric_limits<int>::max())
            return luaL_argerror(L, 2, "interval is too large");
    }
    return LuaCallGuarded(L);
}

bool HasFunction(lua_State* L, const char* library, const char* function)
{
    const int top = lua_gettop(L);
    lua_getglobal(L, library);
    bool found = false;
    // A library that was not opened is nil here, and indexing it would raise an error.
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, function);
        found = lua_iscfunction(L, -1);
    }
    lua_settop(L, top);
    return found;
}

} // namespace

// The result points into a constant table, so a guard can hold it for as long as the program runs.
const LuaIntegerArguments* LuaFindIntegerArguments(const char* library, const char* function)
{
    for (const LuaIntegerArguments& arguments : kIntegerArguments) {
        if (std::strcmp(arguments.szLibrary, library) == 0 && std::strcmp(arguments.szFunction, function) == 0)
            return &arguments;
    }
    return nullptr;
}

void LuaCheckIntegerArguments(lua_State* L, const LuaIntegerArguments& arguments)
{
    const int count = lua_gettop(L);
    // `insert(t, 5e9)` has two arguments and is let through, as 5e9 is the value; in `insert(t,
    // 5e9, v)` it is the place, and is refused.
    if (arguments.iOnlyWithCount != 0 && count != arguments.iOnlyWithCount)
        return;
    for (int place = 1; place <= count; ++place) {
        if (const LuaWholeNumber kind = KindOf(arguments, place); kind != None)
            LuaCheckedWholeNumber(L, place, kind);
    }
}

// The number comes back with its fraction, 2.7 as 2.7, and the caller casts it. luaL_argerror does
// not return, so a number that does not fit never reaches the caller.
double LuaCheckedWholeNumber(lua_State* L, int place, LuaWholeNumber kind)
{
    // Anything else reads as 0, which fits.
    const lua_Number number = lua_tonumber(L, place);
    if (!Fits(number, kind))
        luaL_argerror(L, place, "number out of range");
    return number;
}

void LuaGuardIntegerArguments(lua_State* L)
{
    lua_register(L, "unpack", Unpack);
    for (const LuaIntegerArguments& arguments : kIntegerArguments) {
        // Unpack checks its own arguments, so a guard in front would only check them twice.
        if (arguments.szFunction != std::string_view("unpack")
            && HasFunction(L, arguments.szLibrary, arguments.szFunction))
            LuaGuard(L, arguments.szLibrary, {arguments.szFunction}, LuaCallGuarded);
    }
    // This has to follow the loop: LuaGuard then finds LuaCallGuarded in place and puts
    // GuardRandom directly before the library's function.
    if (HasFunction(L, LUA_MATHLIBNAME, "random"))
        LuaGuard(L, LUA_MATHLIBNAME, {"random"}, GuardRandom);
}
