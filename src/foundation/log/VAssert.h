#pragma once

/// Reports the condition with its source file, and ends the program.
[[noreturn, gnu::cold]] void VAssertFailed(const char* condition, const char* file, int line);

/// Checks an invariant, in every build. It is for the programmer's mistakes, never for what a file or a user supplies.
#define V_ASSERT(...) ((__VA_ARGS__) ? void() : VAssertFailed(#__VA_ARGS__, __FILE__, __LINE__))
