#pragma once

#include "LuaWrapper/interpreter/LuaBounds.h"

#include <string>

/// Scripts for a model file that go far past the bounds of a data file's scripts, and the end of the line that tells
/// of their stop. Each of them ends by itself, so that a test whose bounds no longer hold fails instead of hanging or
/// taking the machine's memory.
struct ScriptPastTheBounds {
    const char* szName;
    std::string script;
    std::string logged;
};

inline const ScriptPastTheBounds kScriptsPastTheBounds[] = {
    {"loops", "for i = 1, " + std::to_string(10 * kDataFileScriptBounds.iInstructions) + " do end",
     "it ran past " + std::to_string(kDataFileScriptBounds.iInstructions) + " instructions"},
    {"hoards",
     "local t = {} for i = 1, " + std::to_string(4 * kDataFileScriptBounds.memoryBytes / 65536)
         + " do t[i] = ('x'):rep(65536) .. i end",
     "it asked for more than " + std::to_string(kDataFileScriptBounds.memoryBytes) + " bytes"},
    {"makes texts", "local s = ('x'):rep(2^23) for i = 1, 3000 do local u = s:upper() end",
     "it ran past " + std::to_string(kDataFileScriptBounds.iInstructions) + " instructions"},
    {"backtracks", "return ('a'):rep(300):find(('a-'):rep(3) .. 'b')",
     "it ran past " + std::to_string(kDataFileScriptBounds.iInstructions) + " instructions"},
};
