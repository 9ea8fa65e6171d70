#pragma once

#include <span>

class CLuaState;

/// Starts both script states, and gives the game's state DanceApi and the game's scripts. Before CHCGame::Init.
bool InitGameScripts();
/// After CHCGame::Release.
void ReleaseGameScripts();

/// Stops at the first that fails.
bool RegisterScriptFiles(std::span<const char* const> paths, CLuaState& state);
