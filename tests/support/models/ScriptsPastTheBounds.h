#pragma once

#include "LuaWrapper/interpreter/LuaBounds.h"
#include "formats/models/HcmWriter.h"
#include "models/events/CHCScriptEvent.h"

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

/// Runs on past any bound on processor time, in a small share of the instructions and memory: it compares a text of
/// 16 MB with the equal one that the state holds, thousands of times, allocating nothing. Unbounded it takes seconds.
inline const std::string kScriptPastItsTime =
    "collectgarbage('stop') local s = ('x'):rep(2^24) for i = 1, 3000 do local u = '' .. s end";

/// The line that tells that the rest of a file's scripts are refused after a stop.
inline std::string RefusalLine(const std::string& path)
{
    return "The scripts of " + path + " are not run again until the file is loaded anew";
}

/// How many lines of a log tell that a script of a file was stopped at a bound on processor time. Outside a load the
/// bound of a run is what its file has left of its time, and its file's earlier runs (registering its scripts among
/// them) may have taken a little of it: the line names that bound, a few milliseconds under the run's own.
inline int CountTimeStops(const std::string& logText, const std::string& path)
{
    const std::string head = "A script of " + path + " was stopped: it ran past ";
    const std::string tail = " ms of processor time";
    int count = 0;
    for (std::size_t at = logText.find(head); at != std::string::npos; at = logText.find(head, at + 1)) {
        std::size_t end = at + head.size();
        const std::size_t digits = end;
        while (end < logText.size() && logText[end] >= '0' && logText[end] <= '9')
            ++end;
        count += end > digits && logText.compare(end, tail.size(), tail) == 0;
    }
    return count;
}

/// Puts the script in every place where a model file's scripts run: each event that the program calls, an event at the
/// start of each combined action, and the registration of the methods, which runs what follows the end of a method's
/// body. That registration comes last, so that every other method is there to be called.
inline void ScriptEveryHook(HcmDesc& desc, const std::string& script)
{
    for (const HCScriptEvent event :
         {HCScriptEvent::StartAct, HCScriptEvent::Init, HCScriptEvent::Release, HCScriptEvent::ModelLoaded})
        desc.scripts[event] = VString(script);
    desc.scripts[HCScriptEvent::ChangeEquip] = VString("end " + script + " local function _()");
    for (HcmAction& action : desc.actions)
        action.AddEvent<CHCScriptEvent>(0).m_strScript = VString(script);
}
