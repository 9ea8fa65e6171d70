/*
 * Passes the events of a run to Lua tables and turns their answers into typed values. LoadScript
 * has to succeed first, since each call ends in Call, which locks the weak reference taken there.
 * Calls for one player go through CallPlayer, which finds the table's name in the map that
 * CreatePlayer fills. Answers are checked against a signature before a value is read from them,
 * and one of the wrong shape becomes nullopt.
 */
#include "game/script/CHLLuaScript.h"

#include "LuaWrapper/CLuaStateMan.h"
#include "LuaWrapper/LuaTrace.h"
#include "foundation/log/VLogOutput.h"
#include "foundation/math/VRounding.h"
#include "game/script/ScriptSignature.h"

namespace {

constexpr const char* kScriptFile = "script\\player.lua";
constexpr const char* kPlayerClass = "Player";

} // namespace

bool CHLLuaScript::LoadScript()
{
    CLuaState* pState = g_LuaStateMan.GetGameState();
    if (!pState || !pState->RegisterFile(kScriptFile))
        return false;
    // Only a weak reference is kept, so this object does not hold the state alive, and calls made
    // after its end find nothing to lock.
    m_pState = pState->GetWeakReference();
    return true;
}

void CHLLuaScript::Release()
{
    if (const auto pState = m_pState.lock()) {
        for (const auto& [id, table] : m_players)
            pState->RemoveGlobal(table);
        pState->RemoveGlobal(kPlayerClass);
        pState->UnregisterScript(kScriptFile);
    }
    // Cleared even when the state is already gone. A second Release, such as the destructor's
    // after an explicit one, then finds nothing to remove.
    m_pState.reset();
    m_players.clear();
}

std::optional<CHLLuaScript::Values> CHLLuaScript::Call(const char* szTable, const char* szFunction, const Values& args)
{
    const auto pState = m_pState.lock();
    if (!pState)
        return std::nullopt;

    Values results;
    // From here on the result has a value, even if the list is empty. The callers' has_value()
    // therefore tells that the call was made, not what the script answered.
    pState->CallNoLock(szTable, szFunction, args, results);
    return results;
}

std::optional<CHLLuaScript::Values> CHLLuaScript::CallPlayer(int iId, const char* szFunction, const Values& args)
{
    const VString* pTable = FindPlayer(iId);
    return pTable ? Call(*pTable, szFunction, args) : std::nullopt;
}

// Adds a trace to the lookup. Operations that skip this check still fail for an unknown id, in
// CallPlayer, but without a trace.
bool CHLLuaScript::RequirePlayer(int iId, const char* szOperation) const
{
    if (!FindPlayer(iId))
        LuaTraceFormat("CHLLuaScript::%s, player %d not exist\n", szOperation, iId);
    return FindPlayer(iId) != nullptr;
}

void CHLLuaScript::CreatePlayer(int iId, bool bLocal)
{
    if (FindPlayer(iId)) {
        LuaTraceFormat("player %d already created\n", iId);
        return;
    }
    // Player 3 gets the table name PLY_3. The script is handed this name, and later calls for the
    // id look it up in the map.
    const VString table = VString::Formatted("PLY_%d", iId);
    m_players.put(iId, table);
    Call(kPlayerClass, "Create", ScriptValues(CScriptValue::FromAnsi(table), bLocal));
}

void CHLLuaScript::InitPlayer(int iId, int iValue)
{
    if (RequirePlayer(iId, "InitPlayer"))
        CallPlayer(iId, "Init", ScriptValues(iId, iValue));
}

bool CHLLuaScript::MusicStart(int iId, std::uint32_t dwMode)
{
    // A double holds each 32-bit unsigned value exactly, while an int would not hold those above
    // 2147483647.
    return CallPlayer(iId, "MusicStart", ScriptValues(static_cast<double>(dwMode))).has_value();
}

bool CHLLuaScript::DanceStart(int iId)
{
    return CallPlayer(iId, "DanceStart").has_value();
}

bool CHLLuaScript::MusicEnd(int iId)
{
    return CallPlayer(iId, "MusicEnd").has_value();
}

bool CHLLuaScript::Success(int iId, float fOffset, bool bLate, CHLKeyType eKeyType)
{
    return CallPlayer(iId, "Success", ScriptValues(double{fOffset}, bLate, static_cast<int>(eKeyType))).has_value();
}

bool CHLLuaScript::Miss(int iId, CHLKeyType eKeyType)
{
    return CallPlayer(iId, "Miss", ScriptValues(static_cast<int>(eKeyType))).has_value();
}

bool CHLLuaScript::ShowBlankHint(int iId)
{
    return RequirePlayer(iId, "ShowBlankHint") && CallPlayer(iId, "ShowBlankHint");
}

bool CHLLuaScript::PlaySpecCamera(int iId)
{
    return RequirePlayer(iId, "PlaySpecCamera") && CallPlayer(iId, "PlaySpecCamera");
}

bool CHLLuaScript::PlayHostSpecCamera()
{
    return Call("HostPlayer", "PlaySpecCamera").has_value();
}

void CHLLuaScript::SetBpmRange(float fRange)
{
    Call("GlobalVar", "SetBpmRange", ScriptValues(double{fRange}));
}

std::optional<CHLKeyAct> CHLLuaScript::GetKeyAct(int iId)
{
    const std::optional<Values> answer = CallPlayer(iId, "GetKeyAct");
    if (!answer || !MatchesSignature(*answer, "nnnnnn"))
        return std::nullopt;

    // The closure carries its own iterator and moves on by one value with each call. Elements in
    // braces are evaluated from left to right, so the six values land in the order of the members;
    // as function arguments their order would be unspecified. The signature check above keeps the
    // iterator from running past the end.
    auto next = [value = answer->begin()]() mutable { return RoundToInt(value++->GetNumber()); };
    return CHLKeyAct{next(), next(), next(), next(), next(), static_cast<CHLKeyType>(next())};
}

std::optional<CHLMissBounds> CHLLuaScript::GetMissBound()
{
    const std::optional<Values> answer = Call(kPlayerClass, "GetMissBound");
    if (answer && MatchesSignature(*answer, "nn"))
        return CHLMissBounds{static_cast<float>((*answer)[0].GetNumber()),
                             static_cast<float>((*answer)[1].GetNumber())};

    // Without an answer no call was made, and that passes quietly. A script error does get logged,
    // as its empty list does not match the signature.
    if (answer)
        VLogOutput(kLogError, "CHLLuaScript::GetMissBound failed.");
    return std::nullopt;
}

// szFunction serves both as the name of the Lua function and as the operation named in the trace
// and the log.
std::optional<CHLActionRecord> CHLLuaScript::GetSpecAction(int iId, const char* szFunction)
{
    if (!RequirePlayer(iId, szFunction))
        return std::nullopt;

    const std::optional<Values> answer = CallPlayer(iId, szFunction);
    if (answer && MatchesSignature(*answer, "sn"))
        return CHLActionRecord{(*answer)[0].GetString().GetAnsi(), static_cast<float>((*answer)[1].GetNumber())};

    if (answer)
        VLogOutput(kLogError, "CHLLuaScript::%s failed.", szFunction);
    return std::nullopt;
}
