/*
 * Starts real programs and checks their arguments, output, exit codes and termination. Output
 * arrives through a pipe that ReadToEnd empties, while Wait gives the exit code, and either may be
 * called first.
 */
#include "platform/os/Process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <vector>

namespace {

bool StartShell(os::Process& process, const std::string& commands, const std::string& folder = {})
{
    return process.Start("/bin/sh", std::vector<std::string>{"-c", commands}, os::ProcessOutput::Pipe, folder);
}

TEST(Process, PassesArgumentsUntouched)
{
    os::Process process;
    const std::vector<std::string> arguments = {"<%s>", "two words", "$/Res\\a; *", ""};
    // printf repeats its format for each further argument, so the empty one must appear as a final
    // "<>".
    ASSERT_TRUE(process.Start("/usr/bin/printf", arguments, os::ProcessOutput::Pipe));
    EXPECT_EQ(process.ReadToEnd(), "<two words><$/Res\\a; *><>");
    EXPECT_EQ(process.Wait(), 0);
}

TEST(Process, KeepsBothOutputsPastTheEndAndOffersNoInput)
{
    os::Process process;
    // With no input offered, "read" ends at once instead of waiting.
    ASSERT_TRUE(StartShell(process, "read answer; pwd; echo failed >&2; exit 3", "/usr"));
    EXPECT_EQ(process.Wait(), 3);
    EXPECT_EQ(process.ReadToEnd(), "/usr\nfailed\n");
}

TEST(Process, ReadsMoreThanThePipeHolds)
{
    os::Process process;
    // Far more than a pipe buffers, so head can finish only while ReadToEnd is draining it.
    ASSERT_TRUE(StartShell(process, "head -c 3000000 /dev/zero"));
    EXPECT_EQ(process.ReadToEnd().size(), 3'000'000u);
}

TEST(Process, IsTerminated)
{
    os::Process process;
    // exec replaces the shell, so the signal hits sleep itself and leaves no child behind.
    ASSERT_TRUE(StartShell(process, "exec sleep 1000"));
    EXPECT_TRUE(process.IsRunning());
    process.Terminate();
    EXPECT_FALSE(process.IsRunning());
    EXPECT_EQ(process.Wait(), os::Process::kEndedBySignal + SIGKILL);
}

TEST(Process, TellsWhyItDidNotStartAndNeverSearches)
{
    os::Process process;
    // A bare "sh" is not looked up in PATH, and the second file exists but is not executable.
    for (const auto& [program, error] : {std::pair("sh", ENOENT), std::pair("/etc/passwd", EACCES)}) {
        EXPECT_FALSE(process.Start(program, {}, os::ProcessOutput::Pipe));
        EXPECT_EQ(process.StartError(), error);
        EXPECT_EQ(process.ReadToEnd(), "");
    }
}

} // namespace
