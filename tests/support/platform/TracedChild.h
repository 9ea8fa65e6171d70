#pragma once

#include <functional>
#include <optional>
#include <vector>

/// Where a traced child is killed with SIGKILL: as its work is about to make its n-th system call (counted from 0),
/// which then never runs, or just after that call has been let go, so that the kill lands in it or right after it.
struct KillPoint {
    int systemCall = 0;
    bool bWhileRunning = false;
};

/// How a traced child ended.
struct ChildEnd {
    bool bKilled = false;    ///< at the kill point, before its work was done
    bool bSucceeded = false; ///< it was not killed, and its work returned true
    /// The numbers (SYS_...) of the system calls that its work started, in order.
    std::vector<long> systemCalls;

    int CountOf(std::initializer_list<long> numbers) const;
};

/// Whether this process has no thread but the one that asks, as RunTracedChild needs.
bool IsThisThreadAlone();

/// Runs `work` in a forked child that this process stops at every system call, and kills it at the kill point, or
/// lets it finish when there is none. Since a file changes only through system calls, killing a save before each of
/// them in turn visits every state in which a crash could leave the disk. The child starts from this process's
/// memory, so this process must have no other threads.
ChildEnd RunTracedChild(const std::function<bool()>& work, std::optional<KillPoint> killAt = std::nullopt);
