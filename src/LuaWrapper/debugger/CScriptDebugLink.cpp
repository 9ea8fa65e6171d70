#include "LuaWrapper/debugger/CScriptDebugLink.h"

#include "LuaWrapper/CLuaState.h"
#include "LuaWrapper/LuaTrace.h"
#include "LuaWrapper/debugger/CScriptDebugPayload.h"
#include "LuaWrapper/debugger/DebuggerProgram.h"
#include "platform/os/Clock.h"
#include "platform/os/Path.h"
#include "platform/os/Process.h"

namespace {

constexpr std::uint32_t kErrorReportTimeoutMs = 2000;
constexpr std::uint32_t kBreakLoopSleepMs = 1;

} // namespace

CScriptDebugLink::CScriptDebugLink(CLuaState& owner, int debugId)
    : m_owner(owner), m_uDebugId(static_cast<std::uint32_t>(debugId)),
      m_strProgramPath(os::Utf8ToUtf16(os::ExecutablePath()).substr(0, CScriptDebugMessage::kTextLength - 1)),
      m_context(*this, owner)
{
}

bool CScriptDebugLink::Connect()
{
    if (!EnsureScriptDebuggerRuns() || !m_channel.Open())
        return false;
    m_context.Reset();
    m_context.SetStepInto();
    return true;
}

void CScriptDebugLink::Poll()
{
    SyncScripts();
    Flush(0);
    CScriptDebugMessage command = NewMessage(ScriptDebugDirection::ToProgram);
    if (m_channel.Receive(command, 0) && command.type == ScriptDebugType::Breakpoint)
        ChangeBreakpoint(command);
}

void CScriptDebugLink::BreakLoop()
{
    while (m_bActive) {
        // Asked first, so that the last command of a debugger that has ended is still obeyed.
        const bool debuggerRuns = IsScriptDebuggerRunning();
        Flush(0);
        CScriptDebugMessage command = NewMessage(ScriptDebugDirection::ToProgram);
        if (m_channel.Receive(command, 0)) {
            if (Obey(command))
                return;
        } else if (debuggerRuns) {
            os::Sleep(kBreakLoopSleepMs);
        } else {
            m_bActive = false;
        }
    }
}

void CScriptDebugLink::ReportError(const char* path, int line, const char* text)
{
    CScriptErrorPayload error;
    error.line = line - 1;
    error.text = os::GbkToUtf16(text);
    QueueNamedMessage(os::GbkToUtf16(LuaChunkName(path)), error);
    Flush(IsScriptDebuggerRunning() ? kErrorReportTimeoutMs : 0);
}

void CScriptDebugLink::SyncScripts()
{
    for (const auto& [chunkName, script] : m_owner.GetScripts()) {
        if (m_sentScripts.contains(chunkName.View()))
            continue;
        m_sentScripts.emplace(chunkName.View());

        CScriptSourcePayload source;
        source.name = os::GbkToUtf16(LuaChunkName(chunkName));
        source.text = script->GetText();
        QueueMessage(source);
    }
}

void CScriptDebugLink::QueueMessage(CScriptDebugPayload& payload)
{
    CScriptDebugMessage message = NewMessage(ScriptDebugDirection::ToDebugger);
    payload.Write(message);
    // One that can never be sent would hold up all behind it.
    if (message.payload.size() <= CScriptDebugChannel::kMaxPayloadSize)
        m_queue.push_back(std::move(message));
    else
        LuaTraceFormat("CScriptDebugLink::QueueMessage, %zu bytes are too many to send\n", message.payload.size());
}

void CScriptDebugLink::QueueNamedMessage(std::u16string_view name, CScriptNamedPayload& payload)
{
    SyncScripts();
    payload.name = name;
    QueueMessage(payload);
}

void CScriptDebugLink::QueueVariables(CScriptVarTree& locals)
{
    CScriptLocalsPayload payload(locals);
    QueueMessage(payload);
}

CScriptDebugMessage CScriptDebugLink::NewMessage(ScriptDebugDirection direction) const
{
    CScriptDebugMessage message;
    message.processId = os::CurrentProcessId();
    message.debugId = m_uDebugId;
    message.direction = direction;
    message.text = m_strProgramPath;
    return message;
}

void CScriptDebugLink::Flush(std::uint32_t timeoutMs)
{
    const std::uint64_t start = os::SystemNanoseconds();
    const auto timeLeftMs = [=] {
        const std::uint64_t elapsedMs = (os::SystemNanoseconds() - start) / os::kNanosecondsPerMillisecond;
        return static_cast<std::uint32_t>(elapsedMs < timeoutMs ? timeoutMs - elapsedMs : 0);
    };
    while (!m_queue.empty() && m_channel.Send(m_queue.front(), timeLeftMs()))
        m_queue.pop_front();
}

bool CScriptDebugLink::Obey(const CScriptDebugMessage& command)
{
    switch (command.type) {
    case ScriptDebugType::Detach: m_bActive = false; return true;
    case ScriptDebugType::Source: SaveSource(command); return false;
    case ScriptDebugType::Breakpoint: ChangeBreakpoint(command); return false;
    case ScriptDebugType::WatchList:
        if (CScriptWatchListPayload watches; watches.Read(command))
            m_context.EvaluateWatches(watches.expressions);
        return false;
    case ScriptDebugType::StackLevel:
        if (CScriptStackLevelPayload selection; selection.Read(command))
            m_context.SelectLevel(selection.level);
        return false;
    default: return ObeyResume(command);
    }
}

bool CScriptDebugLink::ObeyResume(const CScriptDebugMessage& command)
{
    switch (command.type) {
    case ScriptDebugType::Continue: m_context.SetRun(); break;
    case ScriptDebugType::StepOver: m_context.SetStepOver(); break;
    case ScriptDebugType::StepInto: m_context.SetStepInto(); break;
    case ScriptDebugType::StepOut: m_context.SetStepOut(); break;
    case ScriptDebugType::RunTo:
        if (CScriptRunToPayload target; target.Read(command)) {
            m_context.SetRunTo(target.name, target.line);
            break;
        }
        return false;
    default: return false;
    }
    ClearQueue();
    return true;
}

void CScriptDebugLink::ChangeBreakpoint(const CScriptDebugMessage& command)
{
    CScriptBreakpointPayload breakpoint;
    if (!breakpoint.Read(command))
        return;
    if (CLuaScriptBuffer* const script = m_owner.FindScript(os::Utf16ToGbk(breakpoint.name)))
        script->SetBreakpoint(breakpoint.set, breakpoint.line);
}

void CScriptDebugLink::SaveSource(const CScriptDebugMessage& command)
{
    CScriptSourcePayload source;
    if (!source.Read(command))
        return;

    const std::string chunkName = os::Utf16ToGbk(source.name);
    const CLuaScriptBuffer* const script = m_owner.FindScript(chunkName);
    if (script && script->GetSaveHandler())
        script->GetSaveHandler()(chunkName.c_str(), source.text);
    else
        LuaTraceFormat("cannot save the modified buf %s\n", chunkName.c_str());
}
