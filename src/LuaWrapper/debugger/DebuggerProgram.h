#pragma once

// Scriptscope, the script debugger: a program of its own, which both states share.

/// Whether it holds its lock, or is the process that we started and has not ended.
bool IsScriptDebuggerRunning();

/// Starts it from the program folder unless it runs, and does not wait for it. Tells the user what failed.
bool EnsureScriptDebuggerRuns();
