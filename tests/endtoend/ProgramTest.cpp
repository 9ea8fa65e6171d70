// The built program, in a process of its own, driven through the X server.
#include "chart/CHLDanceData.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Path.h"
#include "support/SourceTree.h"
#include "support/content/StarterFolder.h"
#include "support/filedialog/VirtualDisplay.h"
#include "support/foundation/TempProgramFolder.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <gmock/gmock.h>

namespace {

/// Only a hang takes this long.
constexpr int kPatienceMs = 120000;
/// How long a window may take to answer keys.
constexpr int kRetryMs = 3000;

class Program : public testing::Test {
protected:
    Program()
    {
        CopyStarterContent(os::ProgramFolderOnDisk());
        QFile::copy(BinaryFolder() + QString("/Taktorin"), m_strProgram);
        // The program unloads the graphics driver, whose memory would look leaked. The walks check for our leaks.
        qputenv("ASAN_OPTIONS", "detect_leaks=0");
        m_editor.setProcessChannelMode(QProcess::MergedChannels);
    }

    /// Keys that come before the window listens are lost, so they are sent until the program has ended.
    bool TypeUntilItEnds(const QStringList& keys)
    {
        const QDeadlineTimer patience(kPatienceMs);
        while (!patience.hasExpired() && m_editor.state() != QProcess::NotRunning) {
            QProcess::execute("xdotool", {"search", "--onlyvisible", "--name", "^Taktorin$", "windowfocus"});
            QProcess::execute("xdotool", QStringList{"key", "--delay", "50"} + keys);
            m_editor.waitForFinished(2000);
        }
        return m_editor.state() == QProcess::NotRunning;
    }

    static bool Appears(const char* szPath)
    {
        return QTest::qWaitFor([=] { return os::IsFile(szPath); }, kPatienceMs);
    }

    /// The id of the program's shown window of that title, once there is one.
    QString Await(const QString& title) const
    {
        QString id;
        const bool found = QTest::qWaitFor(
            [&] {
                id = Xdotool({"search", "--onlyvisible", "--name", '^' + title + '$'}).section('\n', 0, 0);
                return !id.isEmpty() || m_editor.state() == QProcess::NotRunning;
            },
            kPatienceMs);
        return found ? id : QString();
    }

    static bool IsShown(const QString& title)
    {
        return !Xdotool({"search", "--onlyvisible", "--name", '^' + title + '$'}).isEmpty();
    }

    /// Sends the keys to the window of that title, once it is shown.
    bool Type(const QString& into, const QStringList& keys) const
    {
        const QString id = Await(into);
        if (id.isEmpty())
            return false;
        Xdotool({"windowfocus", "--sync", id});
        Xdotool(QStringList{"key", "--delay", "50"} + keys);
        return true;
    }

    // A window may show before it listens, and keys sent too early are lost: so they are sent again until the
    // window that they open has come, or the one that they close has gone. A slow program may do so only after a
    // retry's wait, and then the keys are not sent again.
    bool TypeUntilShown(const QString& into, const QStringList& keys, const QString& opened) const
    {
        bool bSent = false;
        return Retry([&] {
            if (bSent && IsShown(opened))
                return true;
            bSent = Type(into, keys);
            return bSent && QTest::qWaitFor([&] { return IsShown(opened); }, kRetryMs);
        });
    }
    bool TypeUntilGone(const QString& into, const QStringList& keys) const
    {
        bool bSent = false;
        return Retry([&] {
            if (bSent && !IsShown(into))
                return true;
            bSent = Type(into, keys);
            return bSent && QTest::qWaitFor([&] { return !IsShown(into); }, kRetryMs);
        });
    }
    bool Retry(const std::function<bool()>& attempt) const
    {
        const QDeadlineTimer patience(kPatienceMs);
        while (!patience.hasExpired() && m_editor.state() != QProcess::NotRunning) {
            if (attempt())
                return true;
        }
        return false;
    }

    static QStringList Spelled(const QString& text)
    {
        QStringList keys;
        for (const QChar letter : text)
            keys.append(letter);
        return keys;
    }

    /// Clicks the cell in the first row of the timeline.
    bool ClickCell(int column, int clicks = 1) const
    {
        const QString id = Await("通道");
        const int x = kHeaderWidth + column * kCellWidth + kCellWidth / 2;
        return !id.isEmpty()
               && Xdotool({"mousemove", "--window", id, QString::number(x), QString::number(kFirstRowY), "click",
                           "--repeat", QString::number(clicks), "1"})
                      .isEmpty();
    }

    static QString Xdotool(const QStringList& arguments)
    {
        QProcess xdotool;
        xdotool.start("xdotool", arguments);
        xdotool.waitForFinished(kPatienceMs);
        return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
    }

    /// The start and length of each block of the first blank channel of a bundle.
    static std::vector<std::pair<int, int>> BlanksOf(const char* szBundle)
    {
        CHLDanceData chart;
        std::vector<std::pair<int, int>> blocks;
        if (!chart.Init() || !chart.Import(szBundle))
            return blocks;
        const CHLChannel& channel = *chart.GetTrackSet()->GetChannel(CHLChannelKind::Blank, 0);
        for (int i = 0; i < channel.GetBlockCount(); ++i)
            blocks.emplace_back(channel.GetBlock(i)->m_iStart, channel.GetBlock(i)->m_iLength);
        return blocks;
    }

    // Where the timeline puts things with its first settings.
    static constexpr int kHeaderWidth = 100;
    static constexpr int kCellWidth = 6;
    static constexpr int kFirstRowY = 60 + 7;

    TempProgramFolder m_folder;
    VirtualDisplay m_display;
    QString m_strProgram = QString::fromStdString(os::ProgramFolderOnDisk()) + "/Taktorin";
    QProcess m_editor;
};

TEST_F(Program, OpensABundleFromAnyFolderAndExitsFromItsMenu)
{
    m_editor.setWorkingDirectory(QString::fromStdString(*os::ResolvePath("MyMusics")));
    m_editor.start(m_strProgram, {"Sample.rwm"});
    ASSERT_TRUE(Appears("history\\_history_file0.tmp")) << m_editor.readAll().toStdString();

    ASSERT_TRUE(TypeUntilItEnds({"Escape", "Escape", "alt+f", "x"}));
    EXPECT_EQ(m_editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_editor.exitCode(), 0) << m_editor.readAll().toStdString();
}

TEST_F(Program, GoesFromASongToABundleAndBackByKeysAndClicks)
{
    m_editor.setWorkingDirectory(QString::fromStdString(os::ProgramFolderOnDisk()));
    m_editor.start(m_strProgram, {});
    ASSERT_TRUE(Appears("history\\_history_file0.tmp")) << m_editor.readAll().toStdString();

    ASSERT_TRUE(TypeUntilShown("Taktorin", {"ctrl+m"}, "SorvikDlg"));
    ASSERT_TRUE(TypeUntilGone("SorvikDlg", {"S", "Return"}));
    ASSERT_TRUE(TypeUntilGone("音乐属性", {"Return"}));

    ASSERT_TRUE(ClickCell(8) && Type("通道", {"Insert"}));
    ASSERT_TRUE(
        Retry([&] { return ClickCell(9, 2) && QTest::qWaitFor([] { return IsShown("空白区属性"); }, kRetryMs); }));
    ASSERT_TRUE(TypeUntilGone("空白区属性", {"2", "Return"}));
    ASSERT_TRUE(Type("通道", {"Return", "Return"}));

    ASSERT_TRUE(TypeUntilShown("通道", {"ctrl+s"}, "另存为"));
    ASSERT_TRUE(TypeUntilGone("另存为", QStringList{"ctrl+a"} + Spelled("road") + QStringList{"Return"}));
    ASSERT_TRUE(Appears("MyMusics\\road.rwm"));

    ASSERT_TRUE(Type("Taktorin", {"ctrl+n"}));
    ASSERT_TRUE(TypeUntilShown("Taktorin", {"ctrl+o"}, "SorvikDlg"));
    ASSERT_TRUE(TypeUntilGone("SorvikDlg", {"r", "Return"}));
    ASSERT_TRUE(TypeUntilShown("Taktorin", {"ctrl+s"}, "另存为"));
    ASSERT_TRUE(TypeUntilGone("另存为", QStringList{"ctrl+a"} + Spelled("again") + QStringList{"Return"}));
    ASSERT_TRUE(Appears("MyMusics\\again.rwm"));

    ASSERT_TRUE(TypeUntilItEnds({"alt+f", "x"}));
    EXPECT_EQ(m_editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_editor.exitCode(), 0) << m_editor.readAll().toStdString();

    // The block typed in, two beats long at the ninth cell, and the blank over the song's end.
    const std::vector<std::pair<int, int>> blanks = BlanksOf("MyMusics\\road.rwm");
    EXPECT_EQ(blanks.size(), 2u);
    EXPECT_THAT(blanks, testing::Contains(std::pair(8, 16)));
    EXPECT_EQ(BlanksOf("MyMusics\\again.rwm"), blanks);
}

TEST_F(Program, HostsTheFileDialogLibraryOfItsProgramFolder)
{
    const QString folder = QString::fromStdString(os::ProgramFolderOnDisk());
    ASSERT_TRUE(QFile::copy(BinaryFolder() + QString("/libSorvik.so"), folder + "/libSorvik.so"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_LIBRARY_PATH", folder);
    // The tests of the file dialog are a host of the library, as the engine's tools are.
    const QString host = BinaryFolder() + QString("/filedialog_tests");

    QProcess loader;
    QProcessEnvironment tracing = environment;
    tracing.insert("LD_TRACE_LOADED_OBJECTS", "1");
    loader.setProcessEnvironment(tracing);
    loader.start(host, {});
    ASSERT_TRUE(loader.waitForFinished(kPatienceMs));
    EXPECT_THAT(loader.readAllStandardOutput().toStdString(),
                testing::HasSubstr(("libSorvik.so => " + folder + "/libSorvik.so ").toStdString()));

    QProcess tests;
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::MergedChannels);
    tests.start(host, {"--gtest_filter=Sorvik*"});
    ASSERT_TRUE(tests.waitForFinished(kPatienceMs));
    const std::string report = tests.readAll().toStdString();
    EXPECT_EQ(tests.exitCode(), 0) << report;
    EXPECT_THAT(report, testing::HasSubstr("[  PASSED  ]"));
}

TEST_F(Program, SaysInOneLineThatThereIsNoDisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    m_editor.setProcessEnvironment(environment);
    m_editor.start(m_strProgram, {});
    ASSERT_TRUE(m_editor.waitForFinished(kPatienceMs));
    EXPECT_EQ(m_editor.exitCode(), 1);
    EXPECT_EQ(m_editor.readAll().toStdString(), "Taktorin: cannot open a display.\n");
}

} // namespace
