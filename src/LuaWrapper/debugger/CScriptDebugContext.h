#pragma once

#include "LuaWrapper/debugger/CScriptDebugInspector.h"

#include <span>

class CLuaState;
class CScriptDebugLink;

/// Decides where the scripts of a linked state stop, and describes a stopped script to the debugger.
/// Lines count from 0.
class CScriptDebugContext {
public:
    CScriptDebugContext(CScriptDebugLink& link, const CLuaState& state);

    /// Installs the hook and lets scripts run.
    void Reset();

    // Breakpoints stop a script in every mode.
    void SetRun() { m_eMode = Mode::Run; }
    void SetStepInto() { m_eMode = Mode::StepInto; }
    void SetStepOver() { SetModeAtThisDepth(Mode::StepOver); }
    void SetStepOut() { SetModeAtThisDepth(Mode::StepOut); }
    void SetRunTo(std::u16string_view script, int line);

    // For the hook.
    void OnCallOrReturn(bool isCall) { m_iDepth += isCall ? 1 : -1; }
    void OnLine(std::string_view chunkName, int line);

    /// Returns when the debugger resumes the script or detaches.
    void Stop(std::u16string_view script, int line);

    // During a stop. Each queues its answer.
    void SelectLevel(int level);
    void EvaluateWatches(std::span<const std::u16string> expressions);

private:
    enum class Mode { Run, StepInto, StepOver, StepOut, RunTo };

    void SetModeAtThisDepth(Mode mode);
    bool ModeStopsAt(std::string_view chunkName, int line) const;
    void QueueLocals(int level);

    CScriptDebugLink& m_link;
    const CLuaState& m_state;
    CScriptDebugInspector m_inspector;

    Mode m_eMode = Mode::Run;
    std::int64_t m_iDepth = 0; ///< calls entered less calls left, since the step began
    int m_iTargetLine = 0;
    std::u16string m_strTargetScript;
    std::vector<ScriptStackLevel> m_aLevels;
};
