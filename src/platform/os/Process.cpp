/*
 * Starts a child with posix_spawn, reads its output through a pipe and collects its exit code.
 * Start ends an earlier child, clears the old results and spawns the new one. IsRunning, Wait and
 * Terminate all go through Reap, which stores the exit code and forgets the process id once the
 * child has ended. An empty id therefore means that there is nothing left to wait for or kill.
 */
#include "platform/os/Process.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace os {
namespace {

/// A grandchild can keep the pipe open, so a reader also looks this often whether the child has ended.
constexpr int kExitCheckMs = 20;
constexpr std::size_t kReadBlockSize = 4096;

/// What a child is given in place of our own descriptors and working directory.
class ChildSetUp {
public:
    ChildSetUp(const Descriptor& output, const std::string& workingFolder)
    {
        posix_spawn_file_actions_init(&m_actions);
        if (output.IsOpen()) {
            // The child carries out these actions in the order they are added. The pipe must be
            // copied to output and error before closefrom closes its original descriptor, and
            // before /dev/null takes over descriptor 0.
            posix_spawn_file_actions_adddup2(&m_actions, output.Get(), STDOUT_FILENO);
            posix_spawn_file_actions_adddup2(&m_actions, output.Get(), STDERR_FILENO);
        }
        posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
        if (!workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&m_actions, workingFolder.c_str());
    }

    ChildSetUp(const ChildSetUp&) = delete;
    ChildSetUp& operator=(const ChildSetUp&) = delete;
    ~ChildSetUp() { posix_spawn_file_actions_destroy(&m_actions); }

    const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

bool OpenPipe(Descriptor& readEnd, Descriptor& writeEnd)
{
    int ends[2];
    // With close-on-exec, a program started elsewhere in this process does not inherit the write
    // end, which would hold back the end of the output.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    readEnd = Descriptor(ends[0]);
    writeEnd = Descriptor(ends[1]);
    return true;
}

std::vector<char*> ArgumentVector(const std::string& program, std::span<const std::string> arguments)
{
    // The pointers lead into the caller's strings, which must outlive the spawn. The program
    // itself is argument 0, and a null pointer ends the list.
    std::vector<char*> words = {const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        words.push_back(const_cast<char*>(argument.c_str()));
    words.push_back(nullptr);
    return words;
}

bool WaitUntilReadable(const Descriptor& pipe, int timeoutMs)
{
    pollfd request = {pipe.Get(), POLLIN, 0};
    // A closed write end also makes poll return, and the read that follows then gives 0.
    return TEMP_FAILURE_RETRY(poll(&request, 1, timeoutMs)) > 0;
}

} // namespace

std::uint32_t CurrentProcessId()
{
    return static_cast<std::uint32_t>(getpid());
}

bool Process::Start(const std::string& program, std::span<const std::string> arguments, ProcessOutput output,
                    const std::string& workingFolder)
{
    Terminate();
    m_output.Close();
    m_iExitCode = kUnknownExitCode;

    Descriptor childOutput;
    if (output == ProcessOutput::Pipe && !OpenPipe(m_output, childOutput)) {
        m_iStartError = errno;
        return false;
    }

    const ChildSetUp setUp(childOutput, workingFolder);
    const std::vector<char*> words = ArgumentVector(program, arguments);
    pid_t id = 0;
    m_iStartError = posix_spawn(&id, program.c_str(), setUp.Get(), nullptr, words.data(), environ);
    if (m_iStartError != 0)
        return false;
    m_id = id;
    return true;
}

std::size_t Process::Read(std::span<char> buffer)
{
    for (bool running = m_output.IsOpen(); running;) {
        // Asked before the pipe is, so that nothing written just before the end is missed.
        running = IsRunning();
        // A running child is waited for in short turns. Once it has ended, one last look without
        // waiting picks up what is left in the pipe; if that finds nothing, the loop stops, even
        // if a grandchild still holds the write end.
        if (WaitUntilReadable(m_output, running ? kExitCheckMs : 0)) {
            const ssize_t count = TEMP_FAILURE_RETRY(read(m_output.Get(), buffer.data(), buffer.size()));
            return count > 0 ? static_cast<std::size_t>(count) : 0;
        }
    }
    return 0;
}

std::string Process::ReadToEnd()
{
    std::string text;
    std::array<char, kReadBlockSize> block;
    while (const std::size_t count = Read(block))
        text.append(block.data(), count);
    return text;
}

bool Process::IsRunning()
{
    Reap(WNOHANG);
    return m_id.has_value();
}

int Process::Wait()
{
    Reap(0);
    // The code is kept, so a second call returns it again. Without a child it is kUnknownExitCode.
    return m_iExitCode;
}

void Process::Terminate()
{
    if (!IsRunning())
        return;
    // A child that ends just before this line keeps its id until Wait collects it, so the signal
    // cannot hit another process.
    kill(*m_id, SIGKILL);
    Wait();
}

void Process::Reap(int waitOptions)
{
    if (!m_id)
        return;

    int status = 0;
    // 0 comes back only under WNOHANG, for a child still running. On an error the id is dropped
    // and the exit code stays unknown.
    const auto ended = TEMP_FAILURE_RETRY(waitpid(*m_id, &status, waitOptions));
    if (ended == 0)
        return;
    // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 137.
    if (ended > 0)
        m_iExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : kEndedBySignal + WTERMSIG(status);
    m_id.reset();
}

} // namespace os
