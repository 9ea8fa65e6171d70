#pragma once

/// Names the file whose scripts run while it lives, for the log line that tells of a script stopped at its bounds.
/// Scopes nest on each thread; the text must outlive the scope.
class ScopedScriptOrigin {
public:
    explicit ScopedScriptOrigin(const char* szFile);
    ScopedScriptOrigin(const ScopedScriptOrigin&) = delete;
    ScopedScriptOrigin& operator=(const ScopedScriptOrigin&) = delete;
    ~ScopedScriptOrigin();

    /// The innermost on this thread, or null.
    static const char* Current();

private:
    const char* m_szOuter;
};
