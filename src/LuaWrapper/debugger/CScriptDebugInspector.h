#pragma once

#include "LuaWrapper/debugger/CScriptVarTree.h"

#include <string_view>
#include <vector>

struct lua_Debug;
struct lua_State;

/// One level of a stopped script's call stack.
struct ScriptStackLevel {
    std::u16string script;
    int line = 0; ///< from 0
    std::u16string description;
};

/// The debugger's eyes inside an interpreter: the hook, the call stack, local variables and watch expressions.
class CScriptDebugInspector {
public:
    /// The entries shown of one table.
    static constexpr int kMaxTableEntries = 255;

    explicit CScriptDebugInspector(lua_State* L) : m_pL(L) {}

    /// From now on, every call, return and line is told to the debug context of the interpreter's state.
    void InstallHook();

    /// Innermost first.
    std::vector<ScriptStackLevel> CollectCallStack() const;

    /// The level of the call stack whose locals the operations below see. It need not exist.
    void SetLevel(int level) { m_iLevel = level; }

    CScriptVarTree& GetLocals() { return m_locals; }
    CScriptVarTree& GetWatches() { return m_watches; }

    /// Refills the locals tree.
    void CollectLocals();

    /// Adds the value of a UTF-8 expression, or its error, to the watch tree. False when it does not compile.
    bool EvaluateWatch(std::string_view expression);

    /// Adds a value on the stack to the watch tree.
    void DescribeWatch(int index, std::string_view name);

    /// Adds the entries of a table on the stack under a node, with those of the tables that are new to its tree.
    void ExpandTable(int index, int maxEntries, CScriptVarTree& node, int depth = 1);

private:
    bool FindLevel(lua_Debug& frame) const;
    void AddValue(CScriptVarTree& parent, ScriptVarStrings strings, int index, int maxEntries, int depth);
    bool RunWatch(std::string_view expression);

    lua_State* m_pL;
    int m_iLevel = -1;
    CScriptVarTree m_locals;
    CScriptVarTree m_watches;
};

/// A chunk's name without the mark that Lua puts before the name of a file.
std::string_view LuaChunkName(std::string_view source);
