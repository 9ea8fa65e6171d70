#pragma once

// The process-wide output of short messages. Any thread may call these; a handler runs on one thread at a time.

inline constexpr int kLogMessage = 0;
inline constexpr int kLogError = 1;

/// Receives a finished line, with its prefix and its line feed.
using VLogOutputFunc = void (*)(const char* line);

/// Outputs "<-> message" at level 0 and "<!> message" at any other. The message is cut to 1018 bytes.
[[gnu::format(printf, 2, 3)]] void VLogOutput(int level, const char* format, ...);

/// Hands a finished line to the handler, or to the debug output when there is none.
void VLogOutputString(const char* line);

/// Installs a handler, or null for the debug output. Returns the previous one.
VLogOutputFunc VSetLogOutputFunc(VLogOutputFunc handler);

enum class VErrorCode { Unknown, InvalidParameter, NotEnoughMemory, FileOperation, CallFailed, WrongVersion };

/// Outputs the error "function: text of the code (line: n)". A code outside the list counts as Unknown.
void LogErrorCode(VErrorCode code, const char* function, int line = __builtin_LINE());
