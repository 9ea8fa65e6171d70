/*
 * Collects native functions by library name for the whole process, and copies a library into an
 * interpreter on request. Registering touches no interpreter, so it can precede them all.
 */
#include "LuaWrapper/LuaFuncTable.h"

#include "LuaWrapper/interpreter/LuaProtect.h"
#include "foundation/containers/hashtab.h"
#include "foundation/text/VString.h"

#include <lua.hpp>

#include <vector>

namespace {

constexpr std::size_t kExpectedLibraries = 32;

struct NamedFunction {
    VString name;
    LuaNativeFunc function;
};

hashtab<std::vector<NamedFunction>, VString> g_LuaFuncTable(kExpectedLibraries);

} // namespace

void LuaAddFunction(const char* libName, const char* funcName, LuaNativeFunc function)
{
    g_LuaFuncTable[libName].push_back({funcName, function});
}

void LuaRegisterLibrary(lua_State* L, const char* libName)
{
    const std::vector<NamedFunction>* const library = g_LuaFuncTable.get(libName);
    if (!library)
        return;

    std::vector<luaL_Reg> entries;
    // The entries borrow the names from the table, which must not change until the registration
    // below is done.
    for (const auto& [name, function] : *library)
        entries.push_back({name.c_str(), function});
    // luaL_register stops at the entry with a null name.
    entries.push_back({nullptr, nullptr});

    LuaProtect(L, 0, [&] {
        luaL_register(L, libName, entries.data());
        return 0;
    });
}
