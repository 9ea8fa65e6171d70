/*
 * Checks file and folder operations against a real temporary folder. The fixture gives each test
 * its own program folder, and Put fills it through the standard library, so the starting state
 * does not rest on the code being tested. Many names are asked for in another case than they have
 * on disk, because finding the existing spelling is part of what is checked.
 */
#include "ProgramFolderTest.h"

#include "platform/os/File.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

using DiskFile = ProgramFolderTest;
using FileSystem = ProgramFolderTest;

TEST_F(DiskFile, MixesReadingWritingAndSeeking)
{
    os::File file;
    ASSERT_TRUE(file.Open("a.bin", os::FileMode::Create));
    EXPECT_EQ(file.Write("abcdef", 6), 6u);
    EXPECT_EQ(file.Length(), 6u);
    // Five back from length 6 is offset 1. Reads and writes share one position: 'b' moves it to 2,
    // X overwrites 'c', and 'd' is read from 3, leaving it at 4.
    EXPECT_TRUE(file.Seek(-5, os::SeekOrigin::End));
    EXPECT_EQ(file.ReadByte(), 'b');
    EXPECT_EQ(file.Write("X", 1), 1u);
    EXPECT_EQ(file.ReadByte(), 'd');
    EXPECT_FALSE(file.Seek(-1));

    char buffer[8] = {};
    // Only 4 bytes remain from offset 2, and the position stays at 4. Asking for at most 7 keeps
    // the last zero of the buffer as terminator.
    EXPECT_EQ(file.ReadAt(2, buffer, 7), 4u);
    EXPECT_STREQ(buffer, "Xdef");
    EXPECT_EQ(file.Position(), 4u);

    EXPECT_TRUE(file.SetLength(4));
    EXPECT_EQ(file.ReadByte(), std::nullopt);

    // Reopens the object without a Close in between. Append starts at the end, which is 4 after
    // the cut.
    ASSERT_TRUE(file.Open("A.BIN", os::FileMode::Append));
    EXPECT_EQ(file.Position(), 4u);
    file.Write("!", 1);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(os::ReadWholeFile("a.bin"), "abXd!");
}

TEST_F(DiskFile, RefusesWhatIsNoFileAndThenDoesNothing)
{
    Put(Inside("Folder/a"));
    os::File file;
    EXPECT_FALSE(file.Open("missing", os::FileMode::Update));
    EXPECT_FALSE(file.Open("..\\new", os::FileMode::Create));
    EXPECT_FALSE(file.Open("Folder", os::FileMode::Read));

    char byte = 0;
    EXPECT_EQ(file.Read(&byte, 1) + file.Write(&byte, 1) + file.ReadAt(0, &byte, 1) + file.Length(), 0u);
    // Each call runs only if the one before it returned false, so a single success fails the test.
    EXPECT_FALSE(file.Seek(0) || file.Flush() || file.Sync() || file.SetLength(0));
}

TEST_F(DiskFile, CloseRemembersThatTheDeviceWasFull)
{
    // On Linux this device fails each write with "no space left".
    fs::create_symlink("/dev/full", Inside("full"));
    EXPECT_FALSE(os::WriteWholeFile("full", "x"));

    os::File file;
    ASSERT_TRUE(file.Open("full", os::FileMode::Create));
    // The result is left unchecked here: the loss must show at Seek and again at Close. The second
    // Close has nothing left to report.
    file.Write("x", 1);
    EXPECT_FALSE(file.Seek(0));
    EXPECT_FALSE(file.Close());
    EXPECT_TRUE(file.Close());
}

TEST_F(FileSystem, ListsFoldersFirstAndBlindToCase)
{
    for (const char* name : {"Top/歌.ogg", "Top/B.txt", "Top/a.txt", "Top/z/inner"})
        Put(Inside(name), "123");

    const std::vector<os::FolderEntry> entries = os::ListFolder("top").value();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_EQ(entries[1].size, 3u);
    // By plain bytes 'B' (0x42) would come before 'a' (0x61).
    EXPECT_THAT(os::ListFilesBelow("top"), ElementsAre("z\\inner", "a.txt", "B.txt", Gbk("歌.ogg")));
    EXPECT_FALSE(os::ListFolder("top\\a.txt"));
}

TEST_F(FileSystem, MakesFoldersUnderTheExistingSpelling)
{
    Put(Inside("Res/file"));
    EXPECT_FALSE(os::CreateFolder("res\\A\\B"));
    // CreateFolder makes a single level and failed while res\A was missing; this makes both and
    // accepts the closing backslash.
    EXPECT_TRUE(os::CreateFolders("res\\A\\B\\"));
    EXPECT_TRUE(os::CreateFolder("RES\\a"));
    EXPECT_TRUE(fs::is_directory(Inside("Res/A/B")));
    EXPECT_FALSE(os::CreateFolder("res\\FILE"));
    EXPECT_FALSE(os::CreateFolders("res\\FILE"));

    EXPECT_FALSE(os::RemoveFolder("res\\a"));
    EXPECT_TRUE(os::RemoveFolder("res\\a\\b"));
    EXPECT_TRUE(os::RemoveFile("res\\FILE"));
    EXPECT_FALSE(os::Exists("Res\\file"));
}

TEST_F(FileSystem, ReplacingKeepsSpellingPermissionsAndLinks)
{
    constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
    Put(Inside("new"), "new");
    Put(Inside("Res/Old.dat"), "old");
    fs::permissions(Inside("Res/Old.dat"), kPrivate);
    fs::create_symlink("Old.dat", Inside("Res/Link.dat"));

    // The copy goes through the link into Old.dat. The listing below also proves that no helper
    // file stays behind.
    EXPECT_TRUE(os::CopyFile("new", "RES\\LINK.DAT"));
    EXPECT_EQ(os::ReadWholeFile("Res\\Old.dat"), "new");
    EXPECT_EQ(fs::status(Inside("Res/Old.dat")).permissions(), kPrivate);
    EXPECT_THAT(os::ListFilesBelow("Res"), ElementsAre("Link.dat", "Old.dat"));
}

TEST_F(FileSystem, AReadOnlyFileIsNotReplaced)
{
    Put(Inside("new"), "new");
    Put(Inside("old"), "old");
    ASSERT_TRUE(os::SetReadOnly("old", true));
    EXPECT_TRUE(os::GetStatus("old")->isReadOnly);
    EXPECT_FALSE(os::CopyFile("new", "old"));
    EXPECT_EQ(os::ReadWholeFile("old"), "old");

    ASSERT_TRUE(os::SetReadOnly("old", false));
    // Replacing uses up its source, so only "old" is listed afterwards.
    EXPECT_TRUE(os::ReplaceFile("new", "old"));
    EXPECT_EQ(os::ReadWholeFile("old"), "new");
    EXPECT_THAT(os::ListFilesBelow("."), ElementsAre("old"));
}

} // namespace
