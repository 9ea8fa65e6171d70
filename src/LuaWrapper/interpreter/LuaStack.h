#pragma once

#include <lua.hpp>

#include <string_view>

/// No walk follows tables within tables further than this.
inline constexpr int kLuaMaxTableDepth = 200;

/// Puts the top of the stack back at the end of the scope. Only for code that raises no Lua error: an error's object
/// travels on the top of the stack.
class LuaStackScope {
public:
    explicit LuaStackScope(lua_State* L) : m_pL(L), m_iTop(lua_gettop(L)) {}
    LuaStackScope(const LuaStackScope&) = delete;
    LuaStackScope& operator=(const LuaStackScope&) = delete;
    ~LuaStackScope() { lua_settop(m_pL, m_iTop); }

    int Top() const { return m_iTop; }

private:
    lua_State* m_pL;
    int m_iTop;
};

/// The index that stays right while values are pushed.
inline int LuaAbsoluteIndex(lua_State* L, int index)
{
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

/// The bytes of a string; nothing for any other type, a number too.
inline std::string_view LuaToText(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TSTRING)
        return {};
    std::size_t length = 0;
    const char* const bytes = lua_tolstring(L, index, &length);
    return {bytes, length};
}
