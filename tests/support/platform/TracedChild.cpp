#include "support/platform/TracedChild.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kWorkSucceeded = 0;
constexpr int kWorkFailed = 1;

/// With PTRACE_O_TRACESYSGOOD a stop at a system call tells itself apart from a real SIGTRAP.
constexpr int kSystemCallStop = SIGTRAP | 0x80;

[[noreturn]] void RunAsChild(const std::function<bool()>& work)
{
    // The parent takes over from the stop; the exit skips whatever this process inherited that would run at exit.
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
        _exit(kWorkFailed);
    raise(SIGSTOP);
    _exit(work() ? kWorkSucceeded : kWorkFailed);
}

int WaitFor(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("lost the traced child");
    }
    return status;
}

void Kill(pid_t child)
{
    kill(child, SIGKILL);
    for (int status = 0; !WIFEXITED(status) && !WIFSIGNALED(status);)
        status = WaitFor(child);
}

/// The number of the system call that a stopped child is entering; nothing when it is leaving one.
std::optional<long> EnteredCall(pid_t child)
{
    __ptrace_syscall_info info = {};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0)
        throw std::runtime_error("cannot read the traced child's system call");
    return info.op == PTRACE_SYSCALL_INFO_ENTRY ? std::optional(static_cast<long>(info.entry.nr)) : std::nullopt;
}

} // namespace

// A forked child has only the thread that forked, so one that another thread had halted in a lock never goes on.
bool IsThisThreadAlone()
{
    const std::filesystem::directory_iterator threads("/proc/self/task");
    return std::distance(begin(threads), end(threads)) == 1;
}

int ChildEnd::CountOf(std::initializer_list<long> numbers) const
{
    return static_cast<int>(
        std::ranges::count_if(systemCalls, [=](long number) { return std::ranges::count(numbers, number) > 0; }));
}

ChildEnd RunTracedChild(const std::function<bool()>& work, std::optional<KillPoint> killAt)
{
    if (!IsThisThreadAlone())
        throw std::logic_error("a traced child is forked from a process with other threads");
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0)
        RunAsChild(work);

    ChildEnd end;
    int status = WaitFor(child);
    if (!WIFSTOPPED(status)
        || ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        Kill(child);
        throw std::runtime_error("cannot trace the child");
    }

    int pendingSignal = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, pendingSignal);
        pendingSignal = 0;
        status = WaitFor(child);
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            end.bSucceeded = WIFEXITED(status) && WEXITSTATUS(status) == kWorkSucceeded;
            return end;
        }
        if (WSTOPSIG(status) != kSystemCallStop) {
            pendingSignal = WSTOPSIG(status);
            continue;
        }
        const std::optional<long> call = EnteredCall(child);
        if (!call)
            continue;
        if (killAt && std::ssize(end.systemCalls) == killAt->systemCall) {
            if (killAt->bWhileRunning) {
                end.systemCalls.push_back(*call);
                ptrace(PTRACE_SYSCALL, child, nullptr, 0);
            }
            Kill(child);
            end.bKilled = true;
            return end;
        }
        end.systemCalls.push_back(*call);
    }
}
