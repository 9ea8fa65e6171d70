/*
 * Turns the hook's events into stops. OnCallOrReturn keeps the depth, and OnLine compares each
 * line with the breakpoints and the current mode. Stop queues the description of the script and
 * then stays in the link's loop, during which SelectLevel and EvaluateWatches answer from the
 * levels and the inspector that the stop prepared.
 */
#include "LuaWrapper/debugger/CScriptDebugContext.h"

#include "LuaWrapper/CLuaState.h"
#include "LuaWrapper/debugger/CScriptDebugLink.h"
#include "LuaWrapper/debugger/CScriptDebugPayload.h"

CScriptDebugContext::CScriptDebugContext(CScriptDebugLink& link, const CLuaState& state)
    : m_link(link), m_state(state), m_inspector(state.GetInterpreter())
{
}

void CScriptDebugContext::Reset()
{
    m_inspector.InstallHook();
    m_iTargetLine = 0;
    SetModeAtThisDepth(Mode::Run);
}

void CScriptDebugContext::SetModeAtThisDepth(Mode mode)
{
    m_eMode = mode;
    m_iDepth = 0;
}

void CScriptDebugContext::SetRunTo(std::u16string_view script, int line)
{
    m_eMode = Mode::RunTo;
    m_strTargetScript = script;
    m_iTargetLine = line;
}

void CScriptDebugContext::OnLine(std::string_view chunkName, int line)
{
    const CLuaScriptBuffer* const script = m_state.FindScript(chunkName);
    if ((script && script->IsBreakpoint(line)) || ModeStopsAt(chunkName, line))
        Stop(os::GbkToUtf16(chunkName), line);
}

bool CScriptDebugContext::ModeStopsAt(std::string_view chunkName, int line) const
{
    // The depth is 0 where a step begins. A call makes it 1, so StepOver passes the callee's lines
    // and stops again once the return brings it back to 0; StepOut waits for -1, the caller.
    switch (m_eMode) {
    case Mode::StepInto: return true;
    case Mode::StepOver: return m_iDepth <= 0;
    case Mode::StepOut: return m_iDepth < 0;
    // The line is compared first, which spares converting the chunk name at every other line.
    case Mode::RunTo: return line == m_iTargetLine && m_strTargetScript.starts_with(os::GbkToUtf16(chunkName));
    case Mode::Run: break;
    }
    return false;
}

void CScriptDebugContext::Stop(std::u16string_view script, int line)
{
    // Kept for the length of the stop, as SelectLevel looks its levels up here.
    m_aLevels = m_inspector.CollectCallStack();
    QueueLocals(0);

    CScriptBreakPayload stop;
    stop.line = line;
    for (const ScriptStackLevel& level : m_aLevels)
        stop.callStack += level.description;
    m_link.QueueNamedMessage(script, stop);
    // Last, because it does not return until the script may go on; the locals and the call stack
    // have to be queued by then.
    m_link.BreakLoop();
}

void CScriptDebugContext::SelectLevel(int level)
{
    const bool exists = level >= 0 && level < std::ssize(m_aLevels);
    if (exists) {
        const ScriptStackLevel& selected = m_aLevels[static_cast<std::size_t>(level)];
        CScriptLocationPayload location;
        location.line = selected.line;
        location.name = selected.script;
        m_link.QueueMessage(location);
    }
    // Level -1 matches no frame, so an unknown level is answered with an empty set of locals.
    QueueLocals(exists ? level : -1);
}

void CScriptDebugContext::QueueLocals(int level)
{
    m_inspector.SetLevel(level);
    m_inspector.CollectLocals();
    m_link.QueueVariables(m_inspector.GetLocals());
    m_inspector.GetLocals().Clear();
}

void CScriptDebugContext::EvaluateWatches(std::span<const std::u16string> expressions)
{
    m_inspector.GetWatches().Clear();
    for (const std::u16string& expression : expressions)
        m_inspector.EvaluateWatch(os::Utf16ToUtf8(expression));

    CScriptWatchesPayload watches(m_inspector.GetWatches());
    m_link.QueueMessage(watches);
}
