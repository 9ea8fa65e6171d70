/*
 * Starts and ends the script manager. InitGameScripts publishes DanceApi before it registers the
 * game's scripts, so the table is there for them from the start.
 */
#include "game/script/GameScripts.h"

#include "LuaWrapper/CLuaStateMan.h"
#include "game/script/DanceApi.h"

#include <algorithm>

namespace {

constexpr const char* kGameScripts[] = {"script\\utility.lua",  "script\\constant.lua",       "script\\DanceCommon.lua",
                                        "script\\DanceGfx.lua", "script\\GameModeEditor.lua", "script\\MusicDB.lua"};

} // namespace

bool InitGameScripts()
{
    if (!g_LuaStateMan.Init(false))
        return false;

    CLuaState& state = *g_LuaStateMan.GetGameState();
    RegisterDanceApi(state);
    return RegisterScriptFiles(kGameScripts, state);
}

void ReleaseGameScripts()
{
    g_LuaStateMan.Release();
}

bool RegisterScriptFiles(std::span<const char* const> paths, CLuaState& state)
{
    const auto lock = state.ScopedLock();
    // all_of ends at the first null result; the files before it stay registered. The lock above is
    // held for the whole list.
    return std::ranges::all_of(paths, [&](const char* szPath) { return state.RegisterFile(szPath) != nullptr; });
}
