#pragma once

#include "LuaWrapper/values/CScriptValue.h"
#include "foundation/containers/hashtab.h"
#include "game/play/CHLSequenceData.h"

#include <optional>

class CLuaState;

/// The program's side of "script\player.lua": tells it what happens in a run, and asks it what comes next. The script
/// decides; this only calls, converts, and checks the shape of the answers. A call for an unknown player, or while the
/// script is not loaded, fails.
class CHLLuaScript {
public:
    virtual ~CHLLuaScript() { Release(); }

    bool LoadScript();
    void Release();

    void CreatePlayer(int iId, bool bLocal);
    void InitPlayer(int iId, int iValue);
    /// The name of the player's global table, or null.
    const VString* FindPlayer(int iId) const { return m_players.get(iId); }

    bool MusicStart(int iId, std::uint32_t dwMode);
    bool DanceStart(int iId);
    bool MusicEnd(int iId);
    bool Success(int iId, float fOffset, bool bLate, CHLKeyType eKeyType);
    bool Miss(int iId, CHLKeyType eKeyType);
    bool ShowBlankHint(int iId);
    bool PlaySpecCamera(int iId);
    bool PlayHostSpecCamera();
    void SetBpmRange(float fRange);

    std::optional<CHLKeyAct> GetKeyAct(int iId);
    std::optional<CHLMissBounds> GetMissBound();
    std::optional<CHLActionRecord> GetSpecReadyAction(int iId) { return GetSpecAction(iId, "GetSpecReadyAction"); }
    std::optional<CHLActionRecord> GetSpecEndAction(int iId) { return GetSpecAction(iId, "GetSpecEndAction"); }

private:
    using Values = vector<CScriptValue>;

    /// Nothing when no call was made. A script's error gives no values.
    std::optional<Values> Call(const char* szTable, const char* szFunction, const Values& args = {});
    std::optional<Values> CallPlayer(int iId, const char* szFunction, const Values& args = {});
    bool RequirePlayer(int iId, const char* szOperation) const;
    std::optional<CHLActionRecord> GetSpecAction(int iId, const char* szFunction);

    hashtab<VString, int> m_players{100};
    std::weak_ptr<CLuaState> m_pState; ///< in which the script is registered
};
