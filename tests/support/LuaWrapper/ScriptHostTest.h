#pragma once

#include "LuaWrapper/CLuaStateMan.h"
#include "support/LuaWrapper/TraceCapture.h"
#include "support/foundation/FileLayerTest.h"

/// Values as a script would write them: `1, "a", {[1]=true}`.
std::string Spell(const vector<CScriptValue>& values);

/// Calls a function and spells its results, or gives "failed".
std::string CallAndSpell(CLuaState& state, const char* table, const char* function,
                         const vector<CScriptValue>& args = {});

/// Runs statements as the body of a function, and spells what they return.
std::string Evaluate(CLuaState& state, std::string_view statements);

/// What the statements return, as Evaluate spells a text, run by the stock libraries in a state of their own.
std::string EvaluateWithTheLibrary(std::string_view statements);

/// Both script states, without a debugger, over an empty program folder.
class ScriptHostTest : public FileLayerTest {
protected:
    ScriptHostTest() { EXPECT_TRUE(g_LuaStateMan.Init(false)); }
    ~ScriptHostTest() override { g_LuaStateMan.Release(); }

    static CLuaState& Game() { return *g_LuaStateMan.GetGameState(); }
    static CLuaState& Sandbox() { return *g_LuaStateMan.GetFirstState(); }

    TraceCapture m_trace;
};
