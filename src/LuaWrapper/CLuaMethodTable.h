#pragma once

#include "LuaWrapper/values/CScriptValue.h"

#include <lua.hpp>

#include <memory>
#include <span>
#include <vector>

class CLuaState;

/// A global script table whose methods are compiled from texts that the program holds, so that data files can carry
/// small scripts. Before Init, after Release and once its state is gone, every operation answers false.
///
/// In the first state each table is a data file's, and its scripts have globals of their own (LuaFileEnvironment.h),
/// in which the table is a global. The host reaches the table and its methods raw, and runs none of the scripts'
/// metamethods to register or to call them.
class CLuaMethodTable {
public:
    CLuaMethodTable() = default;
    CLuaMethodTable(const CLuaMethodTable&) = delete;
    CLuaMethodTable& operator=(const CLuaMethodTable&) = delete;
    ~CLuaMethodTable() { Release(); }

    /// Creates the table in the first (sandboxed) state of g_LuaStateMan, or in the game state.
    bool Init(const char* tableName, bool firstState);
    void Release();
    bool IsReady() const { return !m_pState.expired(); }

    /// The body sees the table as `self`. The first definition of a name stays in force.
    bool AddMethod(const char* methodName, std::span<const char* const> parameters, std::string_view body);

    /// As CLuaState::Call.
    bool CallMethod(const char* methodName, const vector<CScriptValue>& args, vector<CScriptValue>& results);
    /// For a caller that has no use for the results: they are dropped unread.
    bool CallMethod(const char* methodName, const vector<CScriptValue>& args);

private:
    /// Null results are dropped unread.
    bool Call(const char* methodName, const vector<CScriptValue>& args, vector<CScriptValue>* results);

    std::weak_ptr<CLuaState> m_pState;
    VString m_strName;
    int m_iReference = 0; ///< keeps the table alive in the interpreter's registry
    /// The globals of the table's scripts, in a state that gives each data file its own; else LUA_NOREF.
    int m_iEnvironment = LUA_NOREF;
    std::vector<VString> m_aChunkNames;
};
