/*
 * Launches the debugger on demand: one that already runs is enough, otherwise the program file is
 * looked up and started, and either failure shows a message box and returns false.
 */
#include "LuaWrapper/debugger/DebuggerProgram.h"

#include "LuaWrapper/LuaTrace.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"
#include "platform/os/NamedLock.h"
#include "platform/os/Path.h"
#include "platform/os/Process.h"

namespace {

constexpr char kLockName[] = "Scriptscope";
constexpr char kProgramName[] = "Scriptscope_u.exe";

/// The debugger stays open when the editor ends.
struct StartedDebugger {
    ~StartedDebugger() { process.Detach(); }

    os::Process process;
};

// Static, so that the detaching destructor runs as the editor exits.
StartedDebugger g_started;

} // namespace

bool IsScriptDebuggerRunning()
{
    // Our own process counts even before it takes the lock; the lock finds a debugger that another
    // process started.
    return g_started.process.IsRunning() || os::NamedLock::IsHeld(kLockName);
}

bool EnsureScriptDebuggerRuns()
{
    if (IsScriptDebuggerRunning())
        return true;

    const auto program = os::ResolvePath(kProgramName);
    if (!program || !os::Exists(kProgramName)) {
        LuaMessageBox("Enable lua debug, but cannot find debugger!");
        return false;
    }
    if (!g_started.process.Start(*program)) {
        LuaMessageBox(os::Format(Gbk("无法启动debugger，error: %d"), g_started.process.StartError()).c_str());
        return false;
    }
    return true;
}
