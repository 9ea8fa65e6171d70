/*
 * Tests the mailbox between script states and a debugger from the debugger's end, within one
 * process. The fixture opens the channel itself, links both states to it and then reads and writes
 * single messages by hand. The mailbox holds one message at a time, so each test depends on who
 * empties it and when: a state's poll, or Take().
 */
#include "LuaWrapper/debugger/CScriptDebugLink.h"
#include "LuaWrapper/debugger/CScriptDebugPayload.h"
#include "platform/os/NamedLock.h"
#include "platform/os/Path.h"
#include "platform/os/Process.h"
#include "support/LuaWrapper/ScriptHostTest.h"
#include "support/foundation/ByteBuilder.h"
#include "support/platform/PrivateSharedNames.h"

#include <filesystem>

namespace {

// A poll comes only once more than 200 ms have gathered, so this is the shortest single tick that
// brings one.
constexpr int kNextPollMs = 201;

/// Both states linked and running freely, with the test itself at the other end of the mailbox.
class DebuggerMailbox : public ScriptHostTest {
protected:
    void SetUp() override
    {
        // The test's end is opened before Init, so that the states find it when they link.
        ASSERT_TRUE(m_lock.Acquire("Scriptscope") && m_debugger.Open() && g_LuaStateMan.Init(true));
        // Without this a script would stop at its first line and wait for a command that no test
        // here sends.
        for (CLuaState* state : {&Sandbox(), &Game()})
            state->GetDebugLink()->GetContext().SetRun();
    }

    std::optional<CScriptDebugMessage> Take()
    {
        CScriptDebugMessage message;
        return m_debugger.Receive(message, 0) ? std::optional(message) : std::nullopt;
    }

    bool SendBreakpoint(std::uint32_t debugId, std::uint32_t timeToLiveMs = CScriptDebugMessage::kForever)
    {
        CScriptBreakpointPayload breakpoint;
        breakpoint.set = true;
        breakpoint.line = 7;
        breakpoint.name = u"a";
        CScriptDebugMessage message;
        message.processId = os::CurrentProcessId();
        message.debugId = debugId;
        message.direction = ScriptDebugDirection::ToProgram;
        message.timeToLiveMs = timeToLiveMs;
        breakpoint.Write(message);
        return m_debugger.Send(message, 0);
    }

    // Declared first, so that it is destroyed after the lock and the channel.
    PrivateSharedNames m_names;
    os::NamedLock m_lock;
    CScriptDebugChannel m_debugger;
};

TEST_F(DebuggerMailbox, APollSendsEachSourceOnce)
{
    Sandbox().RegisterBuffer("a", "A = 1");
    g_LuaStateMan.Tick(100);
    g_LuaStateMan.Tick(100);
    EXPECT_FALSE(Take());
    g_LuaStateMan.Tick(100);

    const auto message = Take();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->processId, os::CurrentProcessId());
    EXPECT_EQ(message->debugId, 1u);
    EXPECT_EQ(message->timeToLiveMs, 0xFFFFFFFF);
    EXPECT_EQ(message->text, os::Utf8ToUtf16(os::ExecutablePath()).substr(0, 253));
    // The name fills a fixed 510 bytes, and the source follows without padding.
    EXPECT_EQ(message->payload, ByteBuilder().FixedText("a", 510).Text("A = 1").Build());

    Sandbox().RegisterBuffer("a", "A = 1");
    Sandbox().RegisterBuffer("b", "B = 1");
    // The last poll came at 300 ms, and its surplus of 100 is not carried over: 200 more are too
    // few, and 201 suffice.
    g_LuaStateMan.Tick(200);
    EXPECT_FALSE(Take());
    g_LuaStateMan.Tick(1);
    EXPECT_TRUE(Take());
    g_LuaStateMan.Tick(kNextPollMs);
    EXPECT_FALSE(Take());
}

TEST_F(DebuggerMailbox, AMessageWaitsForItsOwnStateUntilItExpires)
{
    const CLuaScriptBuffer* const script = Sandbox().RegisterBuffer("a", "");
    ASSERT_TRUE(SendBreakpoint(1));
    Game().PollDebugger();
    EXPECT_FALSE(script->IsBreakpoint(7));
    // The slot is still full, as Game left alone a message addressed to another state.
    EXPECT_FALSE(SendBreakpoint(1));
    Sandbox().PollDebugger();
    EXPECT_TRUE(script->IsBreakpoint(7));

    // With no time to live the message has expired when Game polls, so it is cleared away though
    // it is not Game's, and the next send finds room.
    ASSERT_TRUE(SendBreakpoint(5, 0));
    Game().PollDebugger();
    EXPECT_TRUE(SendBreakpoint(5));
}

TEST_F(DebuggerMailbox, AnErrorStaysQueuedWhileTheSlotIsFullAndAHugeSourceIsLeftOut)
{
    Game().RegisterBuffer("huge", std::string(8'388'608, ' '));
    Game().RegisterBuffer("small", "");
    // The report finds small's source ahead of it, which takes the slot: 510 bytes of name and an
    // empty text. The error follows at the next poll, with its line counted from zero and its text
    // cut to 1024 characters.
    Game().GetDebugLink()->ReportError("@a.lua", 3, std::string(2000, 'e').c_str());
    EXPECT_EQ(Take().value().payload.size(), 510u);

    Game().PollDebugger();
    CScriptErrorPayload error;
    ASSERT_TRUE(error.Read(Take().value()));
    EXPECT_EQ(error.name, u"a.lua");
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.text, std::u16string(1024, u'e'));
}

TEST_F(DebuggerMailbox, IsRefusedWhenOthersCanWriteIt)
{
    namespace fs = std::filesystem;
    // The fixture's states are linked already, so only the new one meets the changed permissions.
    // Its Init still succeeds, but without a debugger.
    fs::permissions(m_names.OnDisk("Scriptscope_Event_Read"), fs::perms::all);
    CLuaState state;
    EXPECT_TRUE(state.Init(0));
    EXPECT_FALSE(state.IsDebugging());
    EXPECT_EQ(m_trace.Take(), "failed to create event for read\n");
}

} // namespace
