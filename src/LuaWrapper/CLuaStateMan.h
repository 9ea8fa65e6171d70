#pragma once

#include "LuaWrapper/CLuaState.h"

/// The program's two script states.
class CLuaStateMan {
public:
    ~CLuaStateMan() { Release(); }

    /// With `debug`, both states are linked to the script debugger.
    bool Init(bool debug);
    void Release();

    /// Lets the debugger links exchange their messages, a few times a second.
    void Tick(int milliseconds);

    // Null before Init and after Release.
    /// State 0 runs the scripts inside model files, and so is sandboxed and bounded.
    CLuaState* GetFirstState() const { return m_pFirstState.get(); }
    /// State 1 runs the game's own scripts.
    CLuaState* GetGameState() const { return m_pGameState.get(); }

    /// The state whose main interpreter this is. A coroutine belongs to none.
    CLuaState* FindState(const lua_State* L) const;

    /// That state's link, while a debugger is attached to it.
    CScriptDebugLink* FindActiveLink(const lua_State* L) const;

private:
    std::unique_ptr<CLuaState> m_pFirstState;
    std::unique_ptr<CLuaState> m_pGameState;
    std::int64_t m_iMsSincePoll = 0;
};

extern CLuaStateMan g_LuaStateMan;
