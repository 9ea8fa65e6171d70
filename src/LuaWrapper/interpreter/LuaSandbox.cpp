#include "LuaWrapper/interpreter/LuaSandbox.h"

#include "LuaWrapper/interpreter/LuaBounds.h"
#include "LuaWrapper/interpreter/LuaCompileWork.h"
#include "LuaWrapper/interpreter/LuaGuard.h"
#include "LuaWrapper/interpreter/LuaIntegerArguments.h"
#include "LuaWrapper/interpreter/LuaLibraryWork.h"
#include "LuaWrapper/interpreter/LuaPatterns.h"
#include "LuaWrapper/interpreter/LuaSort.h"
#include "LuaWrapper/interpreter/LuaStack.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr char kBaseLibrary[] = "_G";

constexpr luaL_Reg kSandboxLibraries[] = {
    {"", luaopen_base},
    {LUA_TABLIBNAME, luaopen_table},
    {LUA_OSLIBNAME, luaopen_os},
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_MATHLIBNAME, luaopen_math},
};

/// Lua's matcher recurses once for each of these in a pattern, without any limit of its own.
constexpr std::string_view kRecursivePatternItems = "?*+-()";
constexpr int kMaxRecursivePatternItems = 2000;

/// Its address is the registry key that marks a sandboxed interpreter.
char g_sandboxKey;

bool IsPrecompiled(std::string_view chunk)
{
    return chunk.starts_with(LUA_SIGNATURE[0]);
}

void Remove(lua_State* L, const char* library, std::initializer_list<const char*> functions)
{
    lua_getglobal(L, library);
    for (const char* function : functions) {
        lua_pushnil(L);
        lua_setfield(L, -2, function);
    }
    lua_pop(L, 1);
}

/// The compiler's work is charged by what it will do (see LuaCompileWork.h), before it starts.
int GuardLoadString(lua_State* L)
{
    LuaChargeCompiling(L, LuaToText(L, 1));
    if (!IsPrecompiled(LuaToText(L, 1)))
        return LuaCallGuarded(L);
    lua_pushnil(L);
    lua_pushstring(L, kLuaPrecompiledRefusal);
    return 2;
}

/// Stands for the reader given to `load`. Its upvalues are that reader, whether the first piece has been seen, and the
/// scan of the pieces so far, which lives in the frame of the guard: each piece is charged before the compiler reads
/// it.
int ReadCheckedPiece(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_call(L, 0, 1);
    auto* const work = static_cast<LuaCompileWork*>(lua_touserdata(L, lua_upvalueindex(3)));
    // The last piece ends the last name.
    const std::string_view piece = LuaToText(L, -1);
    LuaChargeCompiling(L, *work, piece.empty() ? std::string_view("\n") : piece);
    if (!lua_toboolean(L, lua_upvalueindex(2)) && IsPrecompiled(LuaToText(L, -1)))
        return luaL_error(L, "%s", kLuaPrecompiledRefusal);
    lua_pushboolean(L, true);
    lua_replace(L, lua_upvalueindex(2));
    return 1;
}

int GuardLoad(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    LuaCompileWork work;
    lua_pushvalue(L, 1);
    lua_pushboolean(L, false);
    lua_pushlightuserdata(L, &work);
    lua_pushcclosure(L, ReadCheckedPiece, 3);
    lua_replace(L, 1);
    return LuaCallGuarded(L);
}

int GuardPattern(lua_State* L)
{
    const auto recurses = [](char item) { return kRecursivePatternItems.find(item) != std::string_view::npos; };
    const std::string_view pattern = LuaToText(L, 2);
    if (pattern.size() > kMaxRecursivePatternItems
        && std::ranges::count_if(pattern, recurses) > kMaxRecursivePatternItems)
        return luaL_error(L, "pattern too complex");
    return LuaCallGuarded(L);
}

/// Repeating an empty text loops as often as asked, spending neither instructions nor memory.
int GuardRepeat(lua_State* L)
{
    LuaCheckGuardedArguments(L);
    if (lua_type(L, 1) != LUA_TSTRING || lua_objlen(L, 1) != 0)
        return LuaCallGuardedFunction(L);
    luaL_checknumber(L, 2);
    lua_pushliteral(L, "");
    return 1;
}

/// A full collection, or a step that may make one, visits all that the interpreter holds in one instruction.
int ChargeCollection(lua_State* L)
{
    LuaCheckGuardedArguments(L);
    constexpr std::size_t kBytesVisitedPerInstruction = 16;
    const std::string_view option = lua_isstring(L, 1) ? LuaToText(L, 1) : "collect";
    if (option == "collect" || option == "step")
        LuaChargeInstructions(L, static_cast<std::int64_t>(LuaBytesInUse(L) / kBytesVisitedPerInstruction));
    return LuaCallGuardedFunction(L);
}

int GuardFind(lua_State* L)
{
    constexpr int kPlainArgument = 4;
    return lua_toboolean(L, kPlainArgument) ? LuaCallGuarded(L) : GuardPattern(L);
}

void OpenSandbox(lua_State* L)
{
    for (const luaL_Reg& library : kSandboxLibraries) {
        lua_pushcfunction(L, library.func);
        lua_pushstring(L, library.name);
        lua_call(L, 1, 0);
    }
    // A finaliser of newproxy runs with the count of instructions switched off.
    Remove(L, kBaseLibrary, {"dofile", "loadfile", "newproxy"});
    Remove(L, LUA_OSLIBNAME, {"execute", "exit", "getenv", "remove", "rename", "setlocale", "tmpname"});
    LuaGuard(L, kBaseLibrary, {"load"}, GuardLoad);
    LuaGuard(L, kBaseLibrary, {"loadstring"}, GuardLoadString);

    lua_pushlightuserdata(L, &g_sandboxKey);
    lua_pushboolean(L, true);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

} // namespace

bool LuaIsSandboxed(lua_State* L)
{
    const LuaStackScope stack(L);
    lua_pushlightuserdata(L, &g_sandboxKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    return lua_toboolean(L, -1);
}

void LuaOpenLibraries(lua_State* L, LuaLibraries libraries)
{
    if (libraries == LuaLibraries::Sandboxed)
        OpenSandbox(L);
    else
        luaL_openlibs(L);

    if (LuaBoundsInstructions(L))
        LuaOpenBoundedPatterns(L);
    LuaGuardIntegerArguments(L);
    if (LuaBoundsInstructions(L)) {
        LuaOpenBoundedSort(L);
        LuaGuard(L, kBaseLibrary, {"collectgarbage"}, ChargeCollection);
        LuaChargeLibraryWork(L);
        LuaPaceCoroutines(L);
    } else {
        LuaGuard(L, LUA_STRLIBNAME, {"find"}, GuardFind);
        LuaGuard(L, LUA_STRLIBNAME, {"match", "gmatch", "gfind", "gsub"}, GuardPattern);
        // The bounded interpreter's own rep returns at once too.
        LuaGuard(L, LUA_STRLIBNAME, {"rep"}, GuardRepeat);
    }
}

bool LuaAcceptsChunk(lua_State* L, std::string_view text)
{
    return !IsPrecompiled(text) || !LuaIsSandboxed(L);
}
