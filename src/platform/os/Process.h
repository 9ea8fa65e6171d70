#pragma once

#include "platform/os/Descriptor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace os {

std::uint32_t CurrentProcessId();

enum class ProcessOutput {
    Inherit, ///< to our own standard output and error
    Pipe,    ///< both to Process::Read
};

/// A child process, which ends with this object unless it is detached. No shell reads its arguments, and its input is
/// empty, so that it cannot wait at a prompt. One thread at a time uses the object.
class Process {
public:
    /// Added to the number of the signal that ended a process, to make its exit code.
    static constexpr int kEndedBySignal = 128;
    static constexpr int kUnknownExitCode = -1;

    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { Terminate(); }

    /// `program` and `workingFolder` are disk paths (see ResolvePath); the program is never searched for. The
    /// arguments, without the program's name, are passed byte for byte. A child started before is terminated.
    bool Start(const std::string& program, std::span<const std::string> arguments = {},
               ProcessOutput output = ProcessOutput::Inherit, const std::string& workingFolder = {});

    /// The `errno` of the last Start, 0 when it succeeded.
    int StartError() const { return m_iStartError; }

    /// Waits for output and returns the bytes read. 0 once the child has ended, or closed its output, and all that it
    /// wrote has been read.
    std::size_t Read(std::span<char> buffer);

    /// Everything up to that point.
    std::string ReadToEnd();

    bool IsRunning();

    /// Waits for the end and returns the exit code. Read a piped child's output first, or it may wait for room.
    int Wait();

    /// Kills the child and waits until it is gone.
    void Terminate();

    /// Forgets the child, which runs on.
    void Detach() { m_id.reset(); }

private:
    void Reap(int waitOptions);

    std::optional<int> m_id;
    Descriptor m_output;
    int m_iStartError = 0;
    int m_iExitCode = kUnknownExitCode;
};

} // namespace os
