/*
 * Prints Lua values as lines of name, stack index, type and content, and goes down into tables.
 * AddValue prints one line and hands a table to AddEntries, which calls AddValue again for the
 * values and keys in it. The tables already opened and the number of entries belong to one
 * Listing, so both limits hold across a whole dump.
 */
#include "LuaWrapper/interpreter/LuaDump.h"

#include "LuaWrapper/interpreter/LuaOutput.h"
#include "LuaWrapper/interpreter/LuaStack.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"

#include <unordered_set>

namespace {

constexpr int kMaxEntries = 100'000;

/// What follows the type's name on a value's line.
std::string Detail(lua_State* L, int index)
{
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return {};
    case LUA_TBOOLEAN: return os::Format(" %d", lua_toboolean(L, index));
    case LUA_TNUMBER: return os::Format(" %f", lua_tonumber(L, index));
    // Only a real string reaches lua_tostring. A number would be converted where it lies, and
    // lua_next cannot go on from a key changed that way.
    case LUA_TSTRING: return ' ' + os::Utf8ToGbk(lua_tostring(L, index));
    default: return os::Format(" %p", lua_topointer(L, index));
    }
}

class Listing {
public:
    explicit Listing(lua_State* L) : m_pL(L) {}

    void AddValue(int index, const std::string& name, int depth = 0)
    {
        if (LuaOutputIsStopped(m_pL))
            return;
        LuaScriptTraceFormat(m_pL, "%s %d %s%s\n", name.c_str(), index, luaL_typename(m_pL, index),
                             Detail(m_pL, index).c_str());
        // The depth is tested before the table is marked, so one met at the limit can still be
        // opened later, nearer the top. The index is made absolute because AddEntries pushes
        // values, which would shift a negative one.
        if (lua_istable(m_pL, index) && depth < kLuaMaxTableDepth && m_listed.insert(lua_topointer(m_pL, index)).second)
            AddEntries(LuaAbsoluteIndex(m_pL, index), '\t' + name, depth + 1);
    }

private:
    void AddEntries(int table, const std::string& prefix, int depth)
    {
        if (!lua_checkstack(m_pL, 2))
            return;
        const LuaStackScope stack(m_pL);
        for (lua_pushnil(m_pL); lua_next(m_pL, table) && ++m_iEntries <= kMaxEntries; lua_pop(m_pL, 1)) {
            AddValue(-1, prefix + " val", depth);
            AddValue(-2, prefix + " key", depth);
        }
    }

    lua_State* m_pL;
    std::unordered_set<const void*> m_listed;
    int m_iEntries = 0;
};

} // namespace

void LuaDumpValue(lua_State* L, int index, const char* name)
{
    Listing(L).AddValue(index, name);
}

void LuaDumpStack(lua_State* L, const char* file, int line, const char* title, int count)
{
    const int top = lua_gettop(L);
    if (title)
        LuaScriptTraceFormat(L, "======%s:%d %s stack %d print %d======\n", file, line, title, top, count);
    else
        LuaScriptTraceFormat(L, "======%s:%d stack %d print %d======\n", file, line, top, count);

    // With 5 values and a count of 2, bottom is 4 and the loop lists 5, then 4. A count of 0 lists
    // nothing; a negative one, or one of 5 or more, lists all.
    const int bottom = count >= 0 && count < top ? top - count + 1 : 1;
    Listing listing(L);
    for (int index = top; index >= bottom; --index)
        listing.AddValue(index, "");
}
