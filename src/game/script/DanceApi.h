#pragma once

class CLuaState;

/// Publishes the global table DanceApi, through which scripts reach the functions of GameServices.h.
void RegisterDanceApi(CLuaState& state);
