#pragma once

#include <string_view>

struct lua_State;

/// How much of Lua's standard library an interpreter gets.
enum class LuaLibraries {
    All,
    /// For the scripts inside data files: nothing that reaches files, commands, native code, the process or its
    /// environment, no precompiled chunks, which Lua runs unchecked, and no finalisers, which run unbounded.
    Sandboxed,
};

inline constexpr char kLuaPrecompiledRefusal[] = "precompiled chunks are not allowed";

/// Can raise a Lua error.
void LuaOpenLibraries(lua_State* L, LuaLibraries libraries);

/// False for a precompiled chunk in a sandboxed interpreter. Needs one free slot on the stack.
bool LuaAcceptsChunk(lua_State* L, std::string_view text);

/// Needs one free slot on the stack.
bool LuaIsSandboxed(lua_State* L);
