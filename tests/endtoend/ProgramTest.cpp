// The built program, in a process of its own, driven through the X server.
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
