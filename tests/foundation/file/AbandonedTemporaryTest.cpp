// A save that is killed leaves its temporary beside the file; the next save there removes it, unless the process
// that made it still runs.
#include "foundation/file/VSafeFile.h"
#include "platform/os/FileSystem.h"
#include "support/foundation/FileLayerTest.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing::UnorderedElementsAreArray;

using AbandonedTemporary = FileLayerTest;

constexpr char kFile[] = "Data\\chart.tb";

/// Opens a save of the file and writes half of it, in a process of its own; the save goes no further, and the file
/// stays open until the process ends.
bool StartSave()
{
    auto* const pFile = new VSafeFile;
    return pFile->Open(kFile, VFOPEN_CREATE | VFOPEN_BINARY) && pFile->Write("half", 4);
}

std::vector<std::string> FilesIn(const char* szFolder)
{
    std::vector<std::string> names;
    const std::vector<os::FolderEntry> entries = os::ListFolder(szFolder).value();
    for (const os::FolderEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

std::string TemporaryOf(pid_t process)
{
    for (const std::string& name : FilesIn("Data")) {
        if (name.starts_with("~save" + std::to_string(process) + "-"))
            return name;
    }
    return "none of " + std::to_string(process);
}

TEST_F(AbandonedTemporary, IsRemovedByTheNextSaveWhileThoseOfRunningSavesAndOtherFilesStay)
{
    m_folder.Write(kFile, "old");
    // Names that only look like temporaries, and one of the process that is always there.
    const std::vector<std::string> strangers = {"~save-1-1.tmp", "~save12x-1.tmp", "~save12-1.tmp.bak",
                                                "~save12-.tmp",  "save12-1.tmp",   "~save1-0.tmp"};
    for (const std::string& name : strangers)
        m_folder.Write("Data\\" + name, "keep");
    os::CreateFolder("Data\\~save999999-1.tmp");

    // A save under way, and then one that is killed, since each save removes the temporaries of killed ones.
    int status = 0;
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t running = fork();
    if (running == 0) {
        close(release[1]);
        const bool started = StartSave();
        char byte = started ? 1 : 0;
        [[maybe_unused]] const auto written = write(ready[1], &byte, 1);
        [[maybe_unused]] const auto read = ::read(release[0], &byte, 1);
        _exit(0);
    }
    ASSERT_GT(running, 0);
    close(ready[1]);
    close(release[0]);
    char started = 0;
    ASSERT_EQ(read(ready[0], &started, 1), 1);
    ASSERT_TRUE(started);

    const pid_t killed = fork();
    if (killed == 0) {
        StartSave();
        raise(SIGKILL);
    }
    ASSERT_GT(killed, 0);
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::string killedTemporary = TemporaryOf(killed);
    const std::string runningTemporary = TemporaryOf(running);
    ASSERT_TRUE(os::IsFile("Data\\" + killedTemporary)) << killedTemporary;
    ASSERT_TRUE(os::IsFile("Data\\" + runningTemporary)) << runningTemporary;

    VSafeFile file;
    EXPECT_TRUE(file.Open(kFile, VFOPEN_CREATE | VFOPEN_BINARY) && file.Write("new", 3) && file.Commit());
    EXPECT_EQ(m_folder.ReadText(kFile), "MOXBnew");

    std::vector<std::string> expected = strangers;
    expected.insert(expected.end(), {"chart.tb", "~save999999-1.tmp", runningTemporary});
    EXPECT_THAT(FilesIn("Data"), UnorderedElementsAreArray(expected));

    close(release[1]);
    EXPECT_EQ(waitpid(running, &status, 0), running);
    close(ready[0]);
}

} // namespace
