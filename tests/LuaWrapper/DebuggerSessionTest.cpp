/*
 * Runs scripts under a real debugger process and checks what each side saw. Attach starts the peer
 * with a list of steps and links the states; Debug then registers a script, which the peer halts
 * and resumes, and returns the peer's output. In that list "stop" waits for the script to halt,
 * "take" reads one more message, and an entry that begins with a number is a command to send.
 */
#include "LuaWrapper/debugger/DebuggerProgram.h"
#include "platform/os/Clock.h"
#include "platform/os/Format.h"
#include "platform/os/Process.h"
#include "support/LuaWrapper/ScriptHostTest.h"
#include "support/SourceTree.h"
#include "support/platform/PrivateSharedNames.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>

using testing::EndsWith;
using testing::HasSubstr;

namespace {

// Lines are counted from zero, as in the debugger's messages. The value doubles three times, from
// 4 to 8, 16 and 32, so Result shows whether the script ran to its end.
constexpr char kScript[] = "local function double(n)\n" // 0
                           "  local twice = n * 2\n"    // 1
                           "  return twice\n"           // 2
                           "end\n"                      // 3
                           "local base = 4\n"           // 4
                           "local a = double(base)\n"   // 5
                           "local b = double(a)\n"      // 6
                           "Result = double(b)\n"       // 7
                           "Done = true";               // 8

/// Both states, linked to a debugger in a second process that follows a list of steps.
class DebuggerSession : public ScriptHostTest {
protected:
    static std::string PeerProgram() { return std::string(BinaryFolder()) + "/ScriptDebuggerPeer"; }

    void Attach(std::vector<std::string> steps)
    {
        // The suffix goes first, so that the peer opens the same private names as this test.
        steps.insert(steps.begin(), m_names.Suffix());
        EXPECT_TRUE(m_peer.Start(PeerProgram(), steps, os::ProcessOutput::Pipe));
        // Waits for the peer's first line, "ready", so that Init finds a debugger, and keeps that
        // line out of what Debug returns. The loop also ends if the peer closes its output early.
        for (char byte = 0; byte != '\n' && m_peer.Read({&byte, 1}) > 0;) {}
        EXPECT_TRUE(g_LuaStateMan.Init(true));
    }

    /// Registers a script in the game state, and returns the messages that the debugger took.
    std::string Debug(std::string_view script, std::vector<std::string> steps)
    {
        Attach(std::move(steps));
        m_folder.Write("a.lua", script);
        Game().RegisterFile("a.lua");
        // Returns only when the peer closes its output, so the steps must bring it to an end.
        return m_peer.ReadToEnd();
    }

    /// The lines at which the script stopped.
    static std::string Stops(const std::string& messages)
    {
        // A halt is a message that starts with 4: "4 a.lua:3 [...]" adds "3 " to the result,
        // trailing space included. Messages of other kinds do not match and are skipped.
        std::string lines;
        for (const std::string_view message : os::Split(messages, "\n")) {
            if (int line = 0; os::Scan(std::string(message).c_str(), "4 a.lua:%d", &line) == 1)
                lines += std::to_string(line) + ' ';
        }
        return lines;
    }

    PrivateSharedNames m_names;
    os::Process m_peer;
};

TEST_F(DebuggerSession, StopsAtTheFirstLineAndRunsOnAfterADetach)
{
    // The 521 bytes are the 510 of the name field and the 11 characters of the script.
    EXPECT_EQ(Debug("A = 1\nB = 2", {"stop", "11"}), "7 {}\n"
                                                     "0 a.lua (521 bytes)\n"
                                                     "4 a.lua:0 [,,main,[string \"a.lua\"];]\n");
    EXPECT_FALSE(Game().IsDebugging());
    EXPECT_TRUE(Sandbox().IsDebugging());
    EXPECT_EQ(Evaluate(Game(), "return B"), "2");
}

TEST_F(DebuggerSession, KeepsTheBoundsOfTheSandbox)
{
    Debug("A = 1", {"stop", "11"});
    ASSERT_TRUE(Sandbox().IsDebugging());
    // The detach freed only the game state. The sandbox is still linked here, and its bounds must
    // stop the loop all the same.
    EXPECT_EQ(Evaluate(Sandbox(), "while true do end"), "failed");
    EXPECT_TRUE(m_log.Contains("was stopped: it ran past")) << m_log.Text();
}

TEST_F(DebuggerSession, StepsIntoOverAndOut)
{
    const std::string messages = Debug(kScript, {"stop", "18", "stop", "18", "stop", "18", "stop", "19", "stop", "18",
                                                 "stop", "20", "stop", "19", "stop", "20", "stop", "16"});
    // The first halt is at 3, where the definition of double ends. 18 stays at its level, so it
    // passes the call at 5 and reaches 6; 19 enters the call at 6 and halts at 1; 20 leaves the
    // function from 2 and halts at 7, the caller's next line.
    EXPECT_EQ(Stops(messages), "3 4 5 6 1 2 7 1 8 ");
}

TEST_F(DebuggerSession, StopsAtBreakpointsAndRunsToALine)
{
    const std::string messages =
        Debug(kScript, {"stop", "17|b:1|i:2|n:a.lua", "17|b:1|i:4|n:other.lua", "16", "stop", "16", "stop",
                        "17|b:0|i:2|n:a.lua", "21|i:8|n:a.lua.longer", "stop", "16"});
    EXPECT_EQ(Stops(messages), "3 2 2 8 ");
}

TEST_F(DebuggerSession, ShowsTheLocalsOfEachLevel)
{
    const std::string messages = Debug(
        "local t = {7}\nlocal function f(n)\nreturn n\nend\nf(5)",
        {"stop", "21|i:2|n:a.lua", "stop", "15|i:1", "take", "take", "12|n:t[1] + 1", "take", "15|i:2", "take", "16"});
    // The comparison is split in two because the address of f differs from run to run.
    EXPECT_THAT(messages, HasSubstr("7 {n=5.000000}\n"
                                    "4 a.lua:2 [f,local,Lua,[string \"a.lua\"];,,main,[string \"a.lua\"];]\n"
                                    "9 a.lua:4 []\n"
                                    "7 {f=lua function:0x"));
    EXPECT_THAT(messages, EndsWith(" t=@{[1]=7.000000}}\n8 {t[1] + 1=8.000000}\n7 {}\n"));
}

TEST_F(DebuggerSession, WatchesSeeLocalsAndLeaveGlobalsAlone)
{
    const std::string messages =
        Debug("x = 'global'\nlocal x = 1\nlocal x, t = 2, {['步'] = '舞'}\nA = 1",
              {"stop", "21|i:3|n:a.lua", "stop", "12|n:x|n:t['步']|n:t|n:(function() end)()|n:none()", "take",
               "12|n:1 +", "take", "11"});
    // Answers come back in the reverse order of the request. x is 2, the latest of the two locals
    // that hide the global, and a watch that fails shows its error as its value.
    EXPECT_THAT(
        messages,
        HasSubstr("8 {none()=attempt to call global 'none' (a nil value) (function() end)()=nil t={\"步\"=\"舞\"} "
                  "t['步']=舞 x=2.000000}\n"));
    // The chunk name in the message shows that a watch is compiled with "return " put before it.
    EXPECT_THAT(messages, EndsWith("8 {1 +=[string \"return 1 +\"]:1: unexpected symbol near '<eof>'}\n"));
    EXPECT_EQ(Evaluate(Game(), "return x, t == nil"), R"("global", true)");
}

TEST_F(DebuggerSession, ReportsAnError)
{
    // The message's own line counts from zero, while Lua's text counts from one: both mean A().
    EXPECT_THAT(Debug("A = 1\nA()", {"stop", "16", "take"}),
                EndsWith("2 a.lua:1 [string \"a.lua\"]:2: attempt to call global 'A' (a number value) (2562 bytes)\n"));
}

TEST_F(DebuggerSession, DropsCommandsThatDoNotFitAndCannotSave)
{
    // 255 characters of two bytes fill the name field of 510 bytes, leaving no room for a
    // terminating zero.
    const std::string unterminated(255, 'x');
    const std::string messages = Debug(kScript, {"stop", "oversize", "21|i:8", "17|b:1|i:6", "15|b:1", "99",
                                                 "0|n:" + unterminated + "|t:edited", "19", "stop", "16"});
    // The halt at 4 comes from 19, so nothing sent before it resumed the script. No halt at 6
    // follows, so the breakpoint without a name was not set.
    EXPECT_EQ(Stops(messages), "3 4 ");
    EXPECT_EQ(m_trace.Take(), "cannot save the modified buf " + unterminated + '\n');
}

TEST_F(DebuggerSession, HandsAnEditedTextToTheSaveHandler)
{
    m_folder.Write("b.lua", "B = 1");
    Attach({"stop", "19", "stop", "0|n:b.lua|t:B = 2", "11"});
    Game().RegisterFile("b.lua")->SetSaveHandler(
        [](const char* name, std::string_view text) { LuaTraceFormat("%s: %s", name, std::string(text).c_str()); });
    // b.lua has a single line, so the step begun there ends only in this next script. By then the
    // save handler is installed, and the edited text that the peer sends at that halt reaches it.
    Evaluate(Game(), "");
    EXPECT_EQ(m_trace.Take(), "b.lua: B = 2");
}

TEST_F(DebuggerSession, TheScriptRunsOnWhenTheDebuggerIsKilled)
{
    EXPECT_EQ(Stops(Debug(kScript, {"stop", "die"})), "3 ");
    EXPECT_FALSE(Game().IsDebugging());
    EXPECT_EQ(Evaluate(Game(), "return Result"), "32");
}

TEST_F(DebuggerSession, IsStartedOnceFromTheProgramFolder)
{
    // Both states try to start the debugger and report their failures separately, so each line is
    // expected twice.
    const auto eachState = [](const std::string& line) { return line + line; };
    EXPECT_TRUE(g_LuaStateMan.Init(true));
    EXPECT_EQ(m_trace.Take(), eachState("Enable lua debug, but cannot find debugger!\n"));
    EXPECT_EQ(Evaluate(Game(), "return 1"), "1");

    // Written without the right to execute, so the first attempt fails with EACCES. The output is
    // appended, so a second start would show as a second "ready".
    m_folder.Write("Scriptscope_u.exe", os::Format("#!/bin/sh\nexec '%s' %s stop 11 >> '%s'\n", PeerProgram().c_str(),
                                                   m_names.Suffix().c_str(), m_folder.OnDisk("said").c_str()));
    EXPECT_TRUE(g_LuaStateMan.Init(true));
    EXPECT_EQ(m_trace.Take(), eachState(os::Format(Gbk("无法启动debugger，error: %d\n"), EACCES)));

    namespace fs = std::filesystem;
    fs::permissions(m_folder.OnDisk("Scriptscope_u.exe"), fs::perms::owner_all);
    EXPECT_TRUE(g_LuaStateMan.Init(true));
    Sandbox().RegisterBuffer("chunk", "A = 1");
    // The peer's output is complete only once it has ended.
    while (IsScriptDebuggerRunning())
        os::Sleep(1);
    EXPECT_EQ(m_folder.ReadText("said"), "ready\n7 {}\n4 chunk:0 [,,main,[string \"chunk\"];]\n");
}

} // namespace
