#pragma once

#include "LuaWrapper/ScriptTimeAllowance.h"

/// Makes current on this thread, while it lives, the time that the files of one stage or of one dancer share as they
/// play, beside each file's own: a run of one of their scripts gets at most what both have left and spends from both.
/// Without it, every file of a stage of many would have time of its own, and the user would wait for the sum. Scopes
/// nest on each thread; the innermost holds. The allowance must outlive the scope.
class ScopedPlayTime {
public:
    explicit ScopedPlayTime(ScriptTimeAllowance& shared);
    ScopedPlayTime(const ScopedPlayTime&) = delete;
    ScopedPlayTime& operator=(const ScopedPlayTime&) = delete;
    ~ScopedPlayTime();

    /// The innermost on this thread, or null.
    static ScriptTimeAllowance* Current();

private:
    ScriptTimeAllowance* m_pOuter;
};
