#pragma once

#include "foundation/text/VString.h"

#include <lua.hpp>

#include <memory>
#include <set>
#include <string>
#include <string_view>

class CLuaState;

/// One registered script: its text, how often it is registered, and its breakpoints.
class CLuaScriptBuffer {
public:
    /// Is given the text that the user edited in the debugger.
    using SaveHandler = void (*)(const char* chunkName, std::string_view text);

    explicit CLuaScriptBuffer(CLuaState* owner = nullptr) : m_pOwner(owner) {}

    /// The path becomes the chunk name, and the whole file the text: it may carry neither a tag nor a byte-order mark.
    bool FromFile(const char* path);
    bool FromBuffer(const char* chunkName, std::string_view text);

    /// A copy without the breakpoints.
    std::unique_ptr<CLuaScriptBuffer> Clone() const;

    bool Run() const;

    CLuaState* GetState() const { return m_pOwner; }
    /// The registry reference of the environment that the script runs in, or LUA_NOREF for the globals.
    int GetEnvironment() const { return m_iEnvironment; }
    void SetEnvironment(int environment) { m_iEnvironment = environment; }
    const VString& GetChunkName() const { return m_strChunkName; }
    const std::string& GetText() const { return m_strText; }

    int GetRefCount() const { return m_iRefCount; }
    void SetRefCount(int count) { m_iRefCount = count; }

    SaveHandler GetSaveHandler() const { return m_pfnSave; }
    void SetSaveHandler(SaveHandler handler) { m_pfnSave = handler; }

    // Lines count from 0.
    void SetBreakpoint(bool set, int line);
    bool IsBreakpoint(int line) const { return m_breakpoints.contains(line); }

private:
    CLuaState* m_pOwner;
    VString m_strChunkName;
    std::string m_strText;
    int m_iRefCount = 0;
    int m_iEnvironment = LUA_NOREF;
    SaveHandler m_pfnSave = nullptr;
    std::set<int> m_breakpoints;
};
