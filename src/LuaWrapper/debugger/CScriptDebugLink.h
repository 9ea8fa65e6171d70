#pragma once

#include "LuaWrapper/debugger/CScriptDebugChannel.h"
#include "LuaWrapper/debugger/CScriptDebugContext.h"

#include <deque>
#include <set>

class CScriptDebugPayload;
class CScriptNamedPayload;

/// The conversation between one script state and the script debugger. It runs on the thread of the state, which owns
/// it, and queues its messages, since the mailbox holds only one.
class CScriptDebugLink {
public:
    /// The state has its interpreter already.
    CScriptDebugLink(CLuaState& owner, int debugId);

    /// Finds or starts the debugger. The first line that any script runs afterwards stops.
    bool Connect();

    /// False for good once the debugger has detached or ended.
    bool IsActive() const { return m_bActive; }
    CScriptDebugContext& GetContext() { return m_context; }

    /// Between stops: sends what it can and takes a change of a breakpoint, without waiting.
    void Poll();

    /// Serves the debugger until it lets the stopped script go on.
    void BreakLoop();

    /// Sends the queue and then the error; what the debugger does not take in two seconds stays queued.
    /// The texts are GBK, and the line counts from 1.
    void ReportError(const char* path, int line, const char* text);

    /// Queues the text of every script that the debugger has not been sent.
    void SyncScripts();
    void QueueMessage(CScriptDebugPayload& payload);
    /// For a payload that names a script, whose text must arrive first.
    void QueueNamedMessage(std::u16string_view name, CScriptNamedPayload& payload);
    void QueueVariables(CScriptVarTree& locals);
    void ClearQueue() { m_queue.clear(); }

private:
    CScriptDebugMessage NewMessage(ScriptDebugDirection direction) const;
    void Flush(std::uint32_t timeoutMs);

    /// True when the script is to go on.
    bool Obey(const CScriptDebugMessage& command);
    bool ObeyResume(const CScriptDebugMessage& command);
    void ChangeBreakpoint(const CScriptDebugMessage& command);
    void SaveSource(const CScriptDebugMessage& command);

    CLuaState& m_owner;
    std::uint32_t m_uDebugId;
    std::u16string m_strProgramPath;
    CScriptDebugChannel m_channel;
    CScriptDebugContext m_context;
    std::set<std::string, std::less<>> m_sentScripts;
    std::deque<CScriptDebugMessage> m_queue;
    bool m_bActive = true;
};
