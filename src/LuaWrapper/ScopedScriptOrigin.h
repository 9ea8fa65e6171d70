#pragma once

/// Whether a script of a data file has been stopped at its bounds since the file was loaded. Once it has, the file's
/// other scripts are refused at once, so that a file that loops or hoards in every hook costs the bounds once, not once
/// for each hook and each model that shows it. The file keeps it beside its scripts, and clears it as it lets them go.
class ScriptStopMark {
public:
    void Clear() { *this = {}; }

private:
    friend class ScopedScriptOrigin;

    bool m_bStopped = false;
    bool m_bRefusalTold = false;
};

/// Names the file whose scripts run while it lives, for the log line that tells of a script stopped at its bounds, and
/// holds the file's stop mark, when it has one. Scopes nest on each thread; the text and the mark must outlive the
/// scope.
class ScopedScriptOrigin {
public:
    explicit ScopedScriptOrigin(const char* szFile, ScriptStopMark* pStops = nullptr);
    ScopedScriptOrigin(const ScopedScriptOrigin&) = delete;
    ScopedScriptOrigin& operator=(const ScopedScriptOrigin&) = delete;
    ~ScopedScriptOrigin();

    /// The innermost on this thread, or null.
    static const char* Current();

    /// Called as a run of the innermost file's scripts ends stopped at its bounds.
    static void MarkStopped();
    /// Whether the innermost file's scripts are refused, for one of them was stopped.
    static bool IsStopped();
    /// True the first time it is asked after a stop, so that the refusal is told once.
    static bool TakeRefusalToTell();

private:
    const char* m_szFile;
    ScriptStopMark* m_pStops;
    const ScopedScriptOrigin* m_pOuter;
};
