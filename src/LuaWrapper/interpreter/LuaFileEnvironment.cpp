#include "LuaWrapper/interpreter/LuaFileEnvironment.h"

#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/interpreter/LuaOutput.h"
#include "LuaWrapper/interpreter/LuaProtect.h"
#include "LuaWrapper/interpreter/LuaStack.h"

#include <limits>

namespace {

// Their addresses are the registry keys of the globals as they were when files were first isolated, and of the table
// that gives each environment its view of the texts' metatable.
char g_prototypeKey;
char g_viewsKey;

/// The collector's settings in a fresh interpreter.
constexpr int kCollectorPause = 200;
constexpr int kCollectorStepMultiplier = 200;

constexpr char kIndex[] = "__index";

void PushRegistryField(lua_State* L, const char* key)
{
    lua_pushlightuserdata(L, const_cast<char*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
}

/// Pops the value on the top into the registry.
void SetRegistryField(lua_State* L, const char* key)
{
    lua_pushlightuserdata(L, const_cast<char*>(key));
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

/// Pushes a copy of the table at `index`, made raw; tables within stay shared.
void PushCopy(lua_State* L, int index)
{
    index = LuaAbsoluteIndex(L, index);
    lua_newtable(L);
    for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1)) {
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, -5);
    }
}

/// The `__index` of the texts' metatable. Upvalues: the views by environment, and the view of the host's own code.
int IndexText(lua_State* L)
{
    lua_Debug caller;
    if (lua_getstack(L, 1, &caller) && lua_getinfo(L, "f", &caller) && !lua_iscfunction(L, -1)) {
        lua_getfenv(L, -1);
        lua_rawget(L, lua_upvalueindex(1));
    } else {
        lua_pushnil(L);
    }
    if (lua_isnil(L, -1))
        lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushstring(L, kIndex);
    lua_rawget(L, -2);
    if (lua_isfunction(L, -1)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_call(L, 2, 1);
        return 1;
    }
    if (lua_isnil(L, -1))
        return luaL_error(L, "attempt to index a string value");
    lua_pushvalue(L, 2);
    lua_gettable(L, -2);
    return 1;
}

/// A level of the stack as getfenv and setfenv take it, or a function.
void PushFunctionOrLevel(lua_State* L, int defaultLevel)
{
    if (lua_isfunction(L, 1)) {
        lua_pushvalue(L, 1);
        return;
    }
    const lua_Number number = defaultLevel > 0 ? luaL_optnumber(L, 1, defaultLevel) : luaL_checknumber(L, 1);
    luaL_argcheck(L, number >= 0, 1, "level must be non-negative");
    lua_Debug frame;
    if (!(number <= std::numeric_limits<int>::max()) || !lua_getstack(L, static_cast<int>(number), &frame))
        luaL_argerror(L, 1, "invalid level");
    lua_getinfo(L, "f", &frame);
    if (lua_isnil(L, -1))
        luaL_error(L, "no function environment for tail call at level %d", static_cast<int>(number));
}

bool IsLevelZero(lua_State* L)
{
    return lua_type(L, 1) == LUA_TNUMBER && lua_tonumber(L, 1) == 0;
}

/// The value on the top, with the interpreter's globals put back as the file's. Upvalues: the file's environment and
/// the interpreter's globals.
void HideGlobals(lua_State* L)
{
    if (lua_rawequal(L, -1, lua_upvalueindex(2))) {
        lua_pop(L, 1);
        lua_pushvalue(L, lua_upvalueindex(1));
    }
}

int GetEnvironment(lua_State* L)
{
    if (IsLevelZero(L)) {
        lua_pushvalue(L, LUA_GLOBALSINDEX);
    } else {
        PushFunctionOrLevel(L, 1);
        if (lua_iscfunction(L, -1))
            lua_pushvalue(L, LUA_GLOBALSINDEX);
        else
            lua_getfenv(L, -1);
    }
    HideGlobals(L);
    return 1;
}

int SetEnvironment(lua_State* L)
{
    luaL_checktype(L, 2, LUA_TTABLE);
    if (IsLevelZero(L)) {
        if (lua_pushthread(L))
            return luaL_error(L, LUA_QL("setfenv") " cannot change the environment of the main thread");
        lua_pushvalue(L, 2);
        lua_setfenv(L, -2);
        return 0;
    }
    PushFunctionOrLevel(L, 0);
    lua_pushvalue(L, 2);
    if (lua_iscfunction(L, -2) || lua_setfenv(L, -2) == 0)
        return luaL_error(L, LUA_QL("setfenv") " cannot change environment of given object");
    return 1;
}

int GetMetatable(lua_State* L)
{
    luaL_checkany(L, 1);
    if (lua_type(L, 1) == LUA_TSTRING)
        lua_pushvalue(L, lua_upvalueindex(1));
    else if (!lua_getmetatable(L, 1))
        lua_pushnil(L);
    if (!lua_isnil(L, -1)) {
        lua_pushliteral(L, "__metatable");
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1))
            return 1;
        lua_pop(L, 1);
    }
    return 1;
}

/// Calls the library's `load` or `loadstring`, its third upvalue, and gives the chunk the thread's globals, the file's
/// own in place of the interpreter's.
int LoadIntoFile(lua_State* L)
{
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(3));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    if (lua_isfunction(L, 1)) {
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        HideGlobals(L);
        lua_setfenv(L, 1);
    }
    return lua_gettop(L);
}

/// Sets `table[name]` to a closure of `function` over the values on the top, which it pops.
void SetClosure(lua_State* L, int table, const char* name, lua_CFunction function, int upvalues)
{
    lua_pushcclosure(L, function, upvalues);
    lua_setfield(L, table, name);
}

int MakeEnvironment(lua_State* L)
{
    PushRegistryField(L, &g_prototypeKey);
    const int prototype = lua_gettop(L);
    lua_newtable(L);
    const int environment = lua_gettop(L);
    for (lua_pushnil(L); lua_next(L, prototype); lua_pop(L, 1)) {
        lua_pushvalue(L, -2);
        if (lua_istable(L, -2))
            PushCopy(L, -2);
        else
            lua_pushvalue(L, -2);
        lua_rawset(L, environment);
    }
    lua_pushvalue(L, environment);
    lua_setfield(L, environment, "_G");

    // The file's view of the texts' metatable.
    lua_newtable(L);
    const int view = lua_gettop(L);
    lua_getfield(L, environment, LUA_STRLIBNAME);
    lua_setfield(L, view, kIndex);
    PushRegistryField(L, &g_viewsKey);
    lua_pushvalue(L, environment);
    lua_pushvalue(L, view);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    lua_pushvalue(L, view);
    SetClosure(L, environment, "getmetatable", GetMetatable, 1);
    lua_pushvalue(L, environment);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    SetClosure(L, environment, "getfenv", GetEnvironment, 2);
    SetClosure(L, environment, "setfenv", SetEnvironment, 0);
    for (const char* load : {"load", "loadstring"}) {
        lua_pushvalue(L, environment);
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        lua_getfield(L, prototype, load);
        SetClosure(L, environment, load, LoadIntoFile, 3);
    }
    lua_pushvalue(L, environment);
    SetClosure(L, environment, "print", LuaBoundedPrint, 1);

    lua_pushvalue(L, environment);
    lua_pushinteger(L, luaL_ref(L, LUA_REGISTRYINDEX));
    return 1;
}

} // namespace

void LuaIsolateFiles(lua_State* L)
{
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    const int views = lua_gettop(L);
    lua_pushvalue(L, views);
    SetRegistryField(L, &g_viewsKey);

    // The view of the host's own code, and of functions whose environment is not a file's.
    lua_newtable(L);
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_setfield(L, -2, kIndex);
    const int hostView = lua_gettop(L);

    lua_pushliteral(L, "");
    lua_getmetatable(L, -1);
    lua_pushvalue(L, views);
    lua_pushvalue(L, hostView);
    lua_pushcclosure(L, IndexText, 2);
    lua_setfield(L, -2, kIndex);
    lua_pop(L, 2);
    SetClosure(L, LUA_GLOBALSINDEX, "getmetatable", GetMetatable, 1);
    lua_pop(L, 1);

    lua_pushvalue(L, LUA_GLOBALSINDEX);
    PushCopy(L, -1);
    lua_pushnil(L);
    lua_setfield(L, -2, "_G");
    SetRegistryField(L, &g_prototypeKey);
    lua_pop(L, 1);
}

bool LuaIsolatesFiles(lua_State* L)
{
    const LuaStackScope stack(L);
    PushRegistryField(L, &g_prototypeKey);
    return lua_istable(L, -1);
}

int LuaNewFileEnvironment(lua_State* L)
{
    const LuaStackScope stack(L);
    if (!LuaReserveStack(L, 1) || !LuaIsolatesFiles(L))
        return LUA_NOREF;
    if (!LuaProtect(L, 0, [=] { return MakeEnvironment(L); })) {
        LuaTrace("LuaNewFileEnvironment, no room for a data file's globals\n");
        return LUA_NOREF;
    }
    return static_cast<int>(lua_tointeger(L, -1));
}

bool LuaPushRawField(lua_State* L, int table, const char* key)
{
    return LuaProtect(L, 0, [=] {
        lua_rawgeti(L, LUA_REGISTRYINDEX, table);
        lua_pushstring(L, key);
        lua_rawget(L, -2);
        lua_remove(L, -2);
        return 1;
    });
}

bool LuaSetRawField(lua_State* L, int table, const char* key)
{
    return LuaProtect(L, 1, [=] {
        lua_rawgeti(L, LUA_REGISTRYINDEX, table);
        lua_pushstring(L, key);
        lua_pushvalue(L, 1);
        lua_rawset(L, -3);
        return 0;
    });
}

void LuaSetEnvironment(lua_State* L, int table)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, table);
    lua_setfenv(L, -2);
}

void LuaRestoreCollector(lua_State* L)
{
    lua_gc(L, LUA_GCRESTART, 0);
    lua_gc(L, LUA_GCSETPAUSE, kCollectorPause);
    lua_gc(L, LUA_GCSETSTEPMUL, kCollectorStepMultiplier);
}
