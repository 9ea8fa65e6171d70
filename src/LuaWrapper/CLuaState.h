#pragma once

#include "LuaWrapper/CLuaScriptBuffer.h"
#include "LuaWrapper/interpreter/LuaBounds.h"
#include "LuaWrapper/interpreter/LuaSandbox.h"
#include "LuaWrapper/values/CScriptValue.h"
#include "foundation/containers/hashtab.h"
#include "foundation/thread/VScopedLock.h"

#include <span>

class CScriptDebugLink;
struct lua_State;

/// One Lua interpreter with the scripts that are registered in it. Chunk names and paths are GBK and case-sensitive.
///
/// Release, Call and PollDebugger take the state's lock; for the rest, callers take it when they need to.
class CLuaState {
public:
    using ScriptTable = hashtab<std::unique_ptr<CLuaScriptBuffer>, VString>;

    /// The mode of a state without a debugger. The other modes, 0 and 1, are the state's id in the debugger.
    static constexpr int kNoDebugger = 2;

    CLuaState();
    ~CLuaState();

    /// True also when the debugger cannot be reached.
    bool Init(int mode, LuaLibraries libraries = LuaLibraries::All, const LuaBounds& bounds = {});
    void Release();

    // A script runs at its first registration; later ones only count. Null when it cannot be read, compiled or run.
    CLuaScriptBuffer* RegisterFile(const char* path);
    /// With an environment (see LuaFileEnvironment.h) the script runs in it.
    CLuaScriptBuffer* RegisterBuffer(const char* chunkName, std::string_view text, int environment = LUA_NOREF);

    /// Drops one registration. The last one sets the listed globals to nil; the script's other globals stay.
    void UnregisterScript(const char* chunkName, std::span<const VString> globals = {});

    CLuaScriptBuffer* FindScript(std::string_view chunkName) const;
    const ScriptTable& GetScripts() const { return m_scripts; }

    /// Publishes the functions that LuaAddFunction was given under this name.
    void RegisterLibrary(const char* libName);
    void RemoveGlobal(const char* name);

    /// Calls a method of a global table, or a global function when `table` is null. Results that are nil or functions
    /// are dropped. On failure, which is traced, `results` is untouched.
    bool Call(const char* table, const char* function, const vector<CScriptValue>& args, vector<CScriptValue>& results);
    bool CallNoLock(const char* table, const char* function, const vector<CScriptValue>& args,
                    vector<CScriptValue>& results);

    void Lock() { m_csInterpreter.lock(); }
    void Unlock() { m_csInterpreter.unlock(); }
    /// Holds the lock to the end of the scope: `const auto lock = state.ScopedLock();`.
    [[nodiscard]] VScopedLock ScopedLock() { return VScopedLock(m_csInterpreter); }

    /// Null before Init and after Release.
    lua_State* GetInterpreter() const { return m_pL; }

    /// For those who may outlive the interpreter: it expires at Release.
    std::weak_ptr<CLuaState> GetWeakReference() const { return m_pSelf; }

    bool IsDebugging() const;
    CScriptDebugLink* GetDebugLink() const { return m_pDebugLink.get(); }
    void PollDebugger();

private:
    CLuaScriptBuffer* RegisterAgain(const char* chunkName);
    void ConnectDebugger(int debugId);

    lua_State* m_pL = nullptr;
    VCriticalSection m_csInterpreter;
    ScriptTable m_scripts;
    std::unique_ptr<CScriptDebugLink> m_pDebugLink;
    std::shared_ptr<CLuaState> m_pSelf; ///< owns nothing
    int m_iHandlerName = LUA_NOREF;     ///< the message handler's name, interned for the calls
};
