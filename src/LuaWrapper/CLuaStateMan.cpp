/*
 * Owns a pair of interpreters: Init builds both, Tick polls their debugger links, and the lookups
 * map a raw lua_State pointer back to its owner. Init releases first, so it can be called again.
 */
#include "LuaWrapper/CLuaStateMan.h"

namespace {

constexpr int kFirstStateDebugId = 1;
constexpr int kGameStateDebugId = 0;
constexpr int kPollIntervalMs = 200;

} // namespace

CLuaStateMan g_LuaStateMan;

bool CLuaStateMan::Init(bool debug)
{
    Release();
    m_pFirstState = std::make_unique<CLuaState>();
    m_pGameState = std::make_unique<CLuaState>();
    // The second state is initialised only if the first succeeds. After a failure both objects
    // still exist.
    return m_pFirstState->Init(debug ? kFirstStateDebugId : CLuaState::kNoDebugger, LuaLibraries::Sandboxed,
                               kDataFileScriptBounds)
           && m_pGameState->Init(debug ? kGameStateDebugId : CLuaState::kNoDebugger, LuaLibraries::All);
}

void CLuaStateMan::Release()
{
    // Each pointer is null before its state closes, so a finaliser cannot reach a state that is gone.
    m_pFirstState.reset();
    m_pGameState.reset();
    m_iMsSincePoll = 0;
}

void CLuaStateMan::Tick(int milliseconds)
{
    m_iMsSincePoll += milliseconds;
    // Calls of 100 ms poll at the third, when the sum is 300; the excess is dropped, not carried
    // over.
    if (m_iMsSincePoll <= kPollIntervalMs)
        return;

    m_iMsSincePoll = 0;
    for (CLuaState* state : {GetGameState(), GetFirstState()}) {
        if (state)
            state->PollDebugger();
    }
}

CLuaState* CLuaStateMan::FindState(const lua_State* L) const
{
    for (CLuaState* state : {GetFirstState(), GetGameState()}) {
        // A state that is not initialised has a null interpreter, so a null L would otherwise
        // match it.
        if (L && state && state->GetInterpreter() == L)
            return state;
    }
    return nullptr;
}

CScriptDebugLink* CLuaStateMan::FindActiveLink(const lua_State* L) const
{
    const CLuaState* const state = FindState(L);
    return state && state->IsDebugging() ? state->GetDebugLink() : nullptr;
}
