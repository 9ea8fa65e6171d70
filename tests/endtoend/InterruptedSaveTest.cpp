// A save that dies half-way, or runs out of disk, costs the user no file.
#include "chart/CHLDanceData.h"
#include "chart/libraries/CActionLib.h"
#include "chart/libraries/CSequenceLib.h"
#include "endtoend/EditorTest.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Path.h"
#include "support/foundation/FullDisk.h"
#include "support/platform/TracedChild.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace {

using enum LibraryFolder;
using testing::IsEmpty;

constexpr std::initializer_list<long> kRenames = {SYS_rename, SYS_renameat, SYS_renameat2};

/// A file that a save replaces, and how the program reads it back, where it does.
struct SavedFile {
    std::string path;
    std::function<bool()> reads;
};

/// Each file's bytes before the save and after it.
struct Versions {
    std::vector<Bytes> before;
    std::vector<Bytes> after;
};

class KilledSave : public testing::Test, public TempProgramFolder {
protected:
    KilledSave()
    {
        for (const char* szFolder : {"Res", "Data", "MyMusics", "projects"})
            os::CreateFolder(szFolder);
        // The game's table is stamped with the time of its export.
        clock.SetLocalTime({.year = 2026, .month = 12, .day = 28});
    }

    /// A save is killed from a process without other threads, and the tests that ran before in this one may have
    /// left some (Qt keeps one for D-Bus to the end). Then this test runs again alone, in a new process of this
    /// program, and fails here when it fails there. True when it has run there.
    static bool RanInANewProcess();

    /// Lets the save run once to learn its system calls and what it leaves, then kills it before and during each of
    /// them in turn. The files are named in the order in which the save replaces them.
    void ExpectOldOrNewAtEveryKill(const std::vector<SavedFile>& files, const std::function<bool()>& save);

private:
    void PutBack(const std::vector<SavedFile>& files, const Versions& versions) const;

    /// Adds to the faults what a kill left wrong: a file that is not as its renames say, or torn, or unreadable, or
    /// beside it a new file that is no temporary. Counts the kills that kept all files and that replaced all.
    void CheckKill(const std::vector<SavedFile>& files, const Versions& versions, KillPoint killAt,
                   const ChildEnd& end);

    /// The files in the saved files' folders, and those that have come since the save first ran.
    std::vector<std::string> FilesBeside(const std::vector<SavedFile>& files) const;
    std::vector<std::string> Strays(const std::vector<SavedFile>& files) const;

    TestClock clock;
    std::vector<std::string> m_aPresent;
    std::vector<std::string> m_aFaults;
    int m_nKeptAll = 0;
    int m_nReplacedAll = 0;
};

bool KilledSave::RanInANewProcess()
{
    // The new process is marked, so that one with a thread from its start fails there rather than start another.
    static constexpr char kMark[] = "TAKTORIN_KILLED_SAVE_ALONE";
    if (IsThisThreadAlone() || std::getenv(kMark))
        return false;

    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
    char* const arguments[] = {program.data(), filter.data(), nullptr};
    std::string mark = std::string(kMark) + "=1";
    std::vector<char*> environment{mark.data()};
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(nullptr);

    pid_t child = 0;
    int status = 0;
    const int spawned = posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data());
    EXPECT_EQ(spawned, 0) << std::strerror(spawned);
    if (spawned == 0) {
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "alone in a new process";
    }
    return true;
}

void KilledSave::ExpectOldOrNewAtEveryKill(const std::vector<SavedFile>& files, const std::function<bool()>& save)
{
    Versions versions;
    for (const SavedFile& file : files)
        versions.before.push_back(Read(file.path));
    m_aPresent = FilesBeside(files);
    const ChildEnd whole = RunTracedChild(save);
    ASSERT_TRUE(whole.bSucceeded);
    ASSERT_EQ(whole.CountOf(kRenames), std::ssize(files));
    for (const SavedFile& file : files) {
        versions.after.push_back(Read(file.path));
        ASSERT_NE(versions.after.back(), versions.before[versions.after.size() - 1]) << file.path;
    }

    for (int call = 0; call < std::ssize(whole.systemCalls); ++call) {
        for (const bool bWhileRunning : {false, true}) {
            PutBack(files, versions);
            const KillPoint killAt{call, bWhileRunning};
            CheckKill(files, versions, killAt, RunTracedChild(save, killAt));
        }
    }
    EXPECT_THAT(m_aFaults, IsEmpty());
    EXPECT_GT(m_nKeptAll, 0);
    EXPECT_GT(m_nReplacedAll, 0) << "no kill came after the last rename";
}

void KilledSave::PutBack(const std::vector<SavedFile>& files, const Versions& versions) const
{
    for (std::size_t i = 0; i < files.size(); ++i)
        Write(files[i].path, versions.before[i]);
    for (const std::string& stray : Strays(files))
        os::RemoveFile(stray);
}

void KilledSave::CheckKill(const std::vector<SavedFile>& files, const Versions& versions, KillPoint killAt,
                           const ChildEnd& end)
{
    const std::string point =
        "killed at system call " + std::to_string(killAt.systemCall) + (killAt.bWhileRunning ? " as it ran: " : ": ");
    // A rename that was let go as the kill came may or may not have been done.
    const int started = end.CountOf(kRenames);
    const bool bLastUnsure =
        end.bKilled && killAt.bWhileRunning && std::ranges::count(kRenames, end.systemCalls.back());
    const int done = started - (bLastUnsure ? 1 : 0);

    int kept = 0, replaced = 0;
    for (int i = 0; i < std::ssize(files); ++i) {
        const Bytes now = Read(files[i].path);
        const bool bOld = now == versions.before[i], bNew = now == versions.after[i];
        kept += bOld;
        replaced += bNew;
        if (i < done ? !bNew : i >= started ? !bOld : !(bOld || bNew))
            m_aFaults.push_back(point + files[i].path + " is " + (bOld ? "old" : bNew ? "new" : "neither"));
        if (files[i].reads && !files[i].reads())
            m_aFaults.push_back(point + files[i].path + " does not read");
    }
    for (const std::string& stray : Strays(files)) {
        const std::string name = stray.substr(stray.rfind('\\') + 1);
        if (!name.starts_with("~save") || !name.ends_with(".tmp"))
            m_aFaults.push_back(point + "left " + stray);
    }
    m_nKeptAll += end.bKilled && kept == std::ssize(files);
    m_nReplacedAll += end.bKilled && replaced == std::ssize(files);
}

std::vector<std::string> KilledSave::FilesBeside(const std::vector<SavedFile>& files) const
{
    std::vector<std::string> found;
    std::vector<std::string> folders;
    for (const SavedFile& file : files) {
        const std::string folder = file.path.substr(0, file.path.rfind('\\') + 1);
        if (std::ranges::count(folders, folder))
            continue;
        folders.push_back(folder);
        const std::vector<os::FolderEntry> entries = os::ListFolder(folder).value();
        for (const os::FolderEntry& entry : entries) {
            if (!entry.isFolder)
                found.push_back(folder + entry.name);
        }
    }
    return found;
}

std::vector<std::string> KilledSave::Strays(const std::vector<SavedFile>& files) const
{
    std::vector<std::string> strays = FilesBeside(files);
    std::erase_if(strays, [this](const std::string& path) { return std::ranges::count(m_aPresent, path) > 0; });
    return strays;
}

TEST_F(KilledSave, AnExportLeavesTheOldProjectAndBundleOrTheNew)
{
    if (RanInANewProcess())
        return;
    // The song alone makes the bundle megabytes long, so that a kill can also land in the middle of its writing.
    Write("MyMusics\\long.wav", EncodeWave(Sweep(20)));
    std::optional<SoundRig> rig(std::in_place);
    CHLDanceData chart;
    chart.Init();
    ASSERT_TRUE(chart.GetSongInfo()->Load(rig->Sound(), "MyMusics\\long.wav", 120, 100, false, false));
    rig.reset();

    CHLTrackSet& tracks = *chart.GetTrackSet();
    ASSERT_TRUE(tracks.AddChannel(CHLChannelKind::Blank) && tracks.AddChannel(CHLChannelKind::Key));
    const auto addBlocks = [&](int first, int count) {
        for (int i = first; i < first + count; ++i)
            ASSERT_TRUE(tracks.AddBlock(CHLChannelKind::Blank, 0, i * 8, 4)
                        && tracks.AddBlock(CHLChannelKind::Key, 0, i * 8, 4));
    };
    addBlocks(0, 300);
    const auto exportChart = [&] {
        return chart.Save("projects\\temp.tb", true) && chart.Export("MyMusics\\long.rwm");
    };
    ASSERT_TRUE(exportChart());
    addBlocks(300, 300);

    const auto importsWhole = [] {
        CHLDanceData imported;
        return imported.Init() && imported.Import("MyMusics\\long.rwm");
    };
    ExpectOldOrNewAtEveryKill({{"projects\\temp.tb", {}}, {"MyMusics\\long.rwm", importsWhole}}, exportChart);
}

TEST_F(KilledSave, ALibrarySaveAndItsTableLeaveTheOldFilesOrTheNew)
{
    if (RanInANewProcess())
        return;
    CActionLib actions;
    actions.CreateDefault();
    for (int i = 0; i < 8; ++i)
        actions.AddRecord(actions.FindFolder({Normal, Keys4}),
                          ACTION_DATA::Action("step" + std::to_string(i), 120, i + 1));
    ASSERT_TRUE(actions.Save());

    CSequenceLib sequences;
    sequences.CreateDefault();
    const auto addSequences = [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            SequenceKeys keys{};
            for (int key = 0, rest = i; key < 8; ++key, rest /= kKeyCodeCount)
                keys[key] = 1 + rest % kKeyCodeCount;
            sequences.AddRecord(sequences.FindFolder({Normal, Keys4}),
                                SEQUENCE_DATA::Sequence(keys, "step" + std::to_string(i % 8)));
        }
    };
    addSequences(0, 1500);
    const auto saveAndExport = [&] { return sequences.Save() && sequences.Export("Data"); };
    ASSERT_TRUE(saveAndExport());
    addSequences(1500, 500);

    const auto loadsWhole = [] { return CSequenceLib().Load(); };
    ExpectOldOrNewAtEveryKill({{CSequenceLib::kPath, loadsWhole}, {"Data\\Sequence.data", {}}}, saveAndExport);
}

/// The editor on a disk that takes only half of the file it saves.
class SaveOnAFullDisk : public EditorTest {
protected:
    /// What lies in a folder beside its files when a save has gone wrong.
    static std::vector<std::string> TemporariesIn(const char* szFolder)
    {
        std::vector<std::string> found;
        const std::vector<os::FolderEntry> entries = os::ListFolder(szFolder).value();
        for (const os::FolderEntry& entry : entries) {
            if (entry.name.starts_with("~save"))
                found.push_back(entry.name);
        }
        return found;
    }
};

TEST_F(SaveOnAFullDisk, AnExportSaysItFailedAndKeepsTheOldBundle)
{
    ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
    ChooseAt(Cell(5, 2), "添加单键通道");
    const Bytes old = m_folder.Read("MyMusics\\Sample.rwm");

    bool bTold = false;
    {
        const FullDisk full(old.size() / 2);
        EnterPath("Sample", [&] {
            AnswerMessage("已存在", "是(&Y)", [&] { AnswerMessage("保存文件失败!", "确定", [&] { bTold = true; }); });
        });
        Press(Qt::Key_S, Qt::ControlModifier);
    }
    EXPECT_TRUE(bTold);
    EXPECT_TRUE(os::IsFile("projects\\temp.tb")) << "the small project file fits, so the bundle was what failed";
    EXPECT_EQ(m_folder.Read("MyMusics\\Sample.rwm"), old);
    EXPECT_TRUE(Chart().IsModified());
    EXPECT_THAT(TemporariesIn("MyMusics"), IsEmpty());
    EXPECT_THAT(TemporariesIn("projects"), IsEmpty());
}

TEST_F(SaveOnAFullDisk, ALibrarySaveSaysItFailedAndKeepsTheOldLibrary)
{
    ASSERT_TRUE(Start());
    const Bytes old = m_folder.Read(CActionLib::kPath);
    bool bTold = false;
    WhenDialogOpens([&](QWidget& dialog) {
        QTreeWidget& tree = Child<QTreeWidget>(dialog);
        tree.setCurrentItem(tree.findItems("C_kick_120", Qt::MatchExactly | Qt::MatchRecursive).value(0));
        Child<QLineEdit>(dialog, "BPM：").selectAll();
        QTest::keyClicks(&Child<QLineEdit>(dialog, "BPM："), "150");
        {
            const FullDisk full(old.size() / 2);
            AnswerMessage("保存文件 Res\\Actions.dat 失败!", "确定", [&] { bTold = true; });
            ClickButton(dialog, "保存");
        }
        EXPECT_EQ(m_folder.Read(CActionLib::kPath), old);
        EXPECT_THAT(TemporariesIn("Res"), IsEmpty());
        ClickButton(dialog, "保存");
        ClickButton(dialog, "确定");
    });
    Command("动作管理器...").trigger();
    EXPECT_TRUE(bTold);
    EXPECT_NE(m_folder.Read(CActionLib::kPath), old) << "the edit was saved once there was room";
}

TEST_F(SaveOnAFullDisk, ATableExportSaysItFailedAndKeepsTheOldTable)
{
    ASSERT_TRUE(Start());
    const Bytes old = m_folder.Read("Data\\Sequence.data");
    bool bTold = false;
    WhenDialogOpens([&](QWidget& dialog) {
        {
            const FullDisk full(old.size() / 2);
            EnterPath(OnDisk("Data"), [&] { AnswerMessage("输出序列库文件失败!", "确定", [&] { bTold = true; }); });
            ClickButton(dialog, "输出");
        }
        ClickButton(dialog, "退出");
    });
    Command("序列管理...").trigger();
    EXPECT_TRUE(bTold);
    EXPECT_EQ(m_folder.Read("Data\\Sequence.data"), old);
    EXPECT_THAT(TemporariesIn("Data"), IsEmpty());
}

} // namespace
