#pragma once

// The media log, "VM.log". It is open from VMEngine::Init to VMEngine::Release; at other times entries are dropped.
// Any thread may write.

bool VMOpenLog();
void VMCloseLog();

[[gnu::format(printf, 1, 2)]] void VMLog(const char* format, ...);

/// Logs why something failed, and returns false for the caller to pass on.
[[gnu::format(printf, 1, 2)]] bool VMFail(const char* format, ...);
