#pragma once

struct lua_State;

// A Lua error outside a protected call ends the program, and a script can plant one nearly anywhere: in a metamethod
// for a lookup, in a finaliser for whatever allocates. So the host touches an interpreter only through these.

/// `lua_pcall`, under the "C" locale in which scripts read and print numbers.
bool LuaProtectedCall(lua_State* L, int argumentCount, int resultCount, int handlerIndex);

namespace lua_detail {

struct ProtectedBody {
    int (*run)(const void* closure);
    const void* closure;
};

bool Protect(lua_State* L, int argumentCount, const ProtectedBody& body);

} // namespace lua_detail

/// Runs `int body()` as a native function: its stack holds the top `argumentCount` values, and it returns how many
/// results replace them. When it raises an error, that is reported, the arguments are gone and the result is false.
template <class Body>
bool LuaProtect(lua_State* L, int argumentCount, const Body& body)
{
    const auto run = [](const void* closure) { return (*static_cast<const Body*>(closure))(); };
    return lua_detail::Protect(L, argumentCount, {run, &body});
}

/// Makes room for so many more values, or traces why not.
bool LuaReserveStack(lua_State* L, int count);
