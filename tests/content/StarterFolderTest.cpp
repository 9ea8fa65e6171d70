/*
 * Installs the built starter content into a test folder with the CMake script and checks what
 * arrives there, on a first installation and over existing files. It also generates the content
 * afresh to compare it byte for byte with the built folder, and measures the sample song against
 * its chart. The external programs run as child processes whose exit codes decide whether a test
 * goes on.
 */
#include "support/content/StarterFolder.h"

#include "chart/CHLDanceData.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"
#include "platform/os/Process.h"
#include "support/SourceTree.h"
#include "support/foundation/FileLayerTest.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

namespace {

class StarterContent : public FileLayerTest {
protected:
    // Gives the program's exit code, or -1 if it could not be started, so comparing with 0 catches
    // both failures.
    static int RunProgram(const std::string& program, std::vector<std::string> arguments)
    {
        os::Process process;
        return process.Start(program, arguments) ? process.Wait() : -1;
    }

    int Install() const
    {
        // env finds cmake on the PATH. The definitions stand before -P because CMake wants them
        // ahead of the script that reads them.
        return RunProgram("/usr/bin/env",
                          {"cmake", std::string("-DFROM=") + StarterFolder(), "-DTO=" + m_folder.OnDisk(), "-P",
                           std::string(SourceRoot()) + "/cmake/InstallContent.cmake"});
    }
};

TEST_F(StarterContent, HasSixPackagesAndNoLooseFolderOfTheirNamesButTheSecondDancers)
{
    ASSERT_EQ(Install(), 0);
    for (const std::string name : {"configs", "gfx", "models", "sfx", "shaders", "script"}) {
        EXPECT_TRUE(g_VFilePackMan.OpenFilePackage(name + ".pck", false, name == "gfx" || name == "shaders")) << name;
        // "models" is exempt because it keeps a loose folder beside its package, whose single file
        // is checked next.
        EXPECT_TRUE(name == "models" || !os::Exists(name)) << name;
    }
    EXPECT_EQ(os::ListFilesBelow("models"), std::vector<std::string>{os::Utf8ToGbk("Players\\形象\\蓝裙.hcm")});
    // Looked up after the packages are opened: script and sfx have no loose folder, so their files
    // must be found inside the packages.
    for (const char* szPath :
         {"Configs\\velmarin.cfg", "script\\player.lua", "sfx\\cymbal.wav", "musics\\cymbal.wav", "Data\\Sequence.data",
          "Res\\Actions.dat", "Res\\Sequence.dat", "UserData\\Taktorin.ini"})
        EXPECT_TRUE(VFIsFileExist(szPath)) << szPath;
}

TEST_F(StarterContent, InstallingAgainRenewsThePackagesButKeepsWhatTheUserCanEdit)
{
    const char* const editable[] = {"Res\\Actions.dat", "Data\\Sequence.data", "MyMusics\\Sample.rwm",
                                    "UserData\\Taktorin.ini"};
    // Written before the installation, these stand for a user's edited files, and the text "mine"
    // shows afterwards whether they were overwritten.
    for (const char* szPath : editable)
        m_folder.Write(szPath, "mine");
    m_folder.Write("gfx.pck", "stale");

    ASSERT_EQ(Install(), 0);
    for (const char* szPath : editable)
        EXPECT_EQ(m_folder.ReadText(szPath), "mine") << szPath;
    EXPECT_NE(m_folder.ReadText("gfx.pck"), "stale");
}

TEST_F(StarterContent, IsTheSameOnEveryRun)
{
    // Writes a second copy straight from the sources, without the installation script.
    ASSERT_EQ(RunProgram(std::string(BinaryFolder()) + "/make_content",
                         {std::string(SourceRoot()) + "/content", m_folder.OnDisk()}),
              0);
    const std::string built = os::AdmitUserPath(StarterFolder());
    const std::vector<std::string> names = os::ListFilesBelow(built);
    ASSERT_FALSE(names.empty());
    // Compared inside EXPECT_TRUE so that a difference reports the file's name and does not print
    // two whole binary files.
    for (const std::string& name : names)
        EXPECT_TRUE(os::ReadWholeFile(built + '\\' + name) == m_folder.ReadText(name)) << os::GbkToUtf8(name);
}

TEST_F(StarterContent, TheSongIsMeasuredAtTheTempoThatItsBundleStates)
{
    CopyStarterContent(m_folder.OnDisk());
    const SoundRig sound;
    CHLSongInfo song;
    ASSERT_TRUE(song.Load(sound.Sound(), "MyMusics\\Musics\\Sample.ogg", 90, 0, true, true));
    // The measured tempo may be off by 0.1, while the chart below must state exactly 120.
    EXPECT_NEAR(song.GetBPM(), 120, 0.1);
    EXPECT_NEAR(song.GetLength(), 150'000, 10'000);

    CHLDanceData chart;
    ASSERT_TRUE(chart.Init() && chart.Import("MyMusics\\Sample.rwm"));
    EXPECT_EQ(chart.GetSongInfo()->GetBPM(), 120);
    // Equal digests tie the chart to the very song that was measured above.
    EXPECT_EQ(chart.GetSongInfo()->GetRecord().digest, song.GetRecord().digest);
}

} // namespace
