/*
 * Drives CVssClient against a shell script put in place of the real command-line tool, so that its
 * arguments, collected output and log lines can be compared exactly. The fixture is itself the
 * temporary folder: UseTool writes the script there, then points the client at it and enables it,
 * which has to happen before a test issues commands.
 */
#include "chart/sourcecontrol/CVssClient.h"
#include "platform/os/FileSystem.h"
#include "support/foundation/TempProgramFolder.h"

#include <filesystem>

namespace {

class SourceControl : public testing::Test, public TempProgramFolder {
public:
    /// A shell script stands in for the tool.
    void UseTool(const std::string& script)
    {
        Write("tool", "#!/bin/sh\n" + script + "\n");
        std::filesystem::permissions(OnDisk("tool"), std::filesystem::perms::owner_all);
        client.SetToolPath(OnDisk("tool"));
        client.SetLog([this](const std::string& line) { log.push_back(line); });
        client.SetEnabled(true);
    }

    CVssClient client;
    std::vector<std::string> log;
};

TEST_F(SourceControl, EachCommandPassesItsArgumentsUntouched)
{
    // Each argument is followed by a bar, so one that was split at its blank or its semicolon
    // would show as extra fields. The "done" goes to standard error, which the client must collect
    // too.
    UseTool("printf '%s|' \"$@\" >> calls; echo >> calls; echo done >&2");
    client.SetProject("Res");
    client.CheckOut("Res\\Actions.dat");
    client.CheckIn("a b; c.dat");
    client.Get("Res");
    EXPECT_EQ(ReadText("calls"), "Cp|$/Res|-I-Y|\ncheckout|-GLRes|$/Res\\Actions.dat|-I-Y|\n"
                                 "checkin|a b; c.dat|-GLRes|-I-Y|\nget|-GLRes|$/Res|-R|-I-Y|\n");
    EXPECT_THAT(std::span(log).first(2), testing::ElementsAre("Vss command:  Cp $/Res -I-Y", "done\n"));

    os::RemoveFile("calls");
    client.SetEnabled(false);
    client.CheckOut("Res\\Actions.dat");
    EXPECT_FALSE(os::Exists("calls"));
    EXPECT_EQ(client.GetOutput(), "done\n");
}

TEST_F(SourceControl, CollectsAllOutputButLogsOnlyAShortOne)
{
    UseTool("head -c \"$1\" /dev/zero | tr '\\0' x");
    for (const std::size_t length : {1023, 1024, 300000}) {
        client.Run({std::to_string(length)});
        EXPECT_EQ(client.GetOutput().size(), length);
        EXPECT_EQ(log.back() == "......OK", length >= 1024);
    }
}

TEST_F(SourceControl, EndsAToolThatAsksForALoginOverSeveralReads)
{
    // The client must end the tool by itself, since the sleep would outlast the test; exec puts
    // the sleep in the script's own process.
    UseTool("echo Username:; head -c 20000 /dev/zero | tr '\\0' x; echo Password:; exec sleep 100000");
    client.Get("Res");
    EXPECT_THAT(client.GetOutput(), testing::HasSubstr("Password"));
}

} // namespace
