#pragma once

#include "LuaWrapper/ScriptTimeAllowance.h"

/// Whether a script of a data file has been stopped at its bounds since the file was loaded, and what its scripts may
/// still take while the stage plays. Once one is stopped, the file's other scripts are refused at once, so that a file
/// that loops or hoards in every hook costs the bounds once, not once for each hook and each model that shows it. The
/// same holds for the files that it loads as its parts: once a script of one of them, or of the file itself, is
/// stopped, the scripts of its parts are refused while they load as its parts, so that a model of many parts that loop
/// costs one bound, not one for each. The file keeps it beside its scripts, and clears it as it lets them go.
class ScriptStopMark {
public:
    void Clear() { *this = {}; }

private:
    friend class ScopedScriptOrigin;

    bool m_bStopped = false;
    /// A script of a file loaded as a part of this one.
    bool m_bPartStopped = false;
    bool m_bRefusalTold = false;
    ScriptTimeAllowance m_playTime;
};

/// Names the file whose scripts run while it lives, for the log line that tells of a script stopped at its bounds, and
/// holds the file's stop mark, when it has one. Scopes nest on each thread: a file that loads others as its parts
/// holds its scope around their loads. The text and the mark must outlive the scope.
class ScopedScriptOrigin {
public:
    explicit ScopedScriptOrigin(const char* szFile, ScriptStopMark* pStops = nullptr);
    ScopedScriptOrigin(const ScopedScriptOrigin&) = delete;
    ScopedScriptOrigin& operator=(const ScopedScriptOrigin&) = delete;
    ~ScopedScriptOrigin();

    /// The innermost on this thread, or null.
    static const char* Current();
    /// What the innermost file's scripts may take while the stage plays; null for a file without a mark.
    static ScriptTimeAllowance* CurrentPlayTime();

    /// Whether the innermost file has a mark, which lets its scripts be stopped once and refused after.
    static bool IsMarked() { return CurrentPlayTime() != nullptr; }
    /// Called as a run of the innermost file's scripts ends stopped at its bounds.
    static void MarkStopped();
    /// Whether the innermost file's scripts are refused: one of them was stopped, or a script of a file that loads it
    /// as its part, or of another part of that file; or the load under way has spent its account.
    static bool IsStopped();
    /// Whether they are refused for what the load under way has met, not for a stop of the file's own: then the
    /// refusal belongs to that load, and the file's scripts are owed to the next load that runs them.
    static bool IsRefusedByItsLoad();
    /// The file whose mark refuses the innermost file's scripts, the innermost itself or one that loads it, the first
    /// time it is asked after a stop, so that the refusal is told once; null after that, and when nothing is refused
    /// or the load's account refuses them, which tells of itself.
    static const char* TakeRefusalToTell();

private:
    /// The scope whose mark refuses the innermost file's scripts, or null.
    static const ScopedScriptOrigin* Refusing();

    const char* m_szFile;
    ScriptStopMark* m_pStops;
    const ScopedScriptOrigin* m_pOuter;
};
