/*
 * Checks the free path functions and the module-wide state behind them. The first four tests are
 * pure text work: tables of paths go through joining, splitting, relative paths and extensions,
 * with GBK names whose second byte looks like a separator or an ASCII letter. The last two run on
 * the FileLayerTest fixture, because they depend on the base directory, the error log and real
 * folders.
 */
#include "foundation/file/VFilePath.h"

#include "platform/os/FileSystem.h"
#include "support/foundation/FileLayerTest.h"

namespace {

struct PathCase {
    std::string_view first;
    std::string_view second;
    std::string_view expected;
};

} // namespace

// The second byte of 誠 is a backslash, and that of 丄 and 乤 is 'A' and 'a'.

TEST(VFilePath, MakesAPathRelativeOnlyAtAFolderBoundary)
{
    // The parent matches without regard to ASCII case and with or without its trailing separator,
    // but the match has to end where a component ends. A byte-wise check would take the second
    // byte of 誠 for that end and return "x\a", and byte-wise case folding would make 丄 and 乤
    // equal.
    const PathCase cases[] = {
        {R"(D:\Game\Data\a.txt)", R"(d:\game)", R"(Data\a.txt)"},
        {R"(D:\Game\Data\a.txt)", R"(D:\Game\)", R"(Data\a.txt)"},
        {R"(D:\Game)", R"(D:\Game)", ""},
        {R"(D:\GameData\x)", R"(D:\Game)", R"(D:\GameData\x)"},
        {R"(D:\Ga)", R"(D:\Game)", R"(D:\Ga)"},
        {R"(\a\b)", "", R"(a\b)"},
        {Gbk("誠x\\a"), Gbk("誠"), Gbk("誠x\\a")},
        {Gbk("丄\\a"), Gbk("乤"), Gbk("丄\\a")},
    };
    for (const auto& [path, parent, expected] : cases)
        EXPECT_EQ(VFGetRelativePathOf(path, parent).View(), expected) << path;
}

TEST(VFilePath, JoinsAFolderAndAName)
{
    // 400 characters exceed the Windows MAX_PATH of 260, so a result built in a buffer of that
    // size would fail the last case.
    const std::string longName(400, 'n');
    const std::string longPath = "a\\" + longName;
    // A name with a drive or a UNC host replaces the folder, while an empty name or one with a
    // single leading backslash gives an empty result. The folder 誠 ends in a backslash byte but
    // still needs a separator added.
    const PathCase cases[] = {
        {R"(D:\Game)", R"(.\Data\a.txt)", R"(D:\Game\Data\a.txt)"},
        {R"(D:\Game\)", "a", R"(D:\Game\a)"},
        {R"(D:\Game)", R"(C:\x\y.txt)", R"(C:\x\y.txt)"},
        {R"(D:\Game)", R"(\\host\y)", R"(\\host\y)"},
        {R"(D:\Game)", R"(\ab)", ""},
        {R"(D:\Game)", "", ""},
        {"", R"(.\a)", "a"},
        {Gbk("誠"), "a", Gbk("誠\\a")},
        {"a", longName, longPath},
    };
    for (const auto& [folder, name, expected] : cases)
        EXPECT_EQ(VFGetFullPathOf(folder, name).View(), expected) << name;
}

TEST(VFilePath, SplitsAtTheLastSeparator)
{
    const PathCase cases[] = {
        {"a\\b/c.txt", "a\\b", "c.txt"}, {"c.txt", "", "c.txt"}, {"\\c", "", "c"}, {"", "", ""},
        {Gbk("a\\誠"), "a", Gbk("誠")},
    };
    for (const auto& [path, folder, title] : cases) {
        // Source and destination are the same string here, so the function must not overwrite its
        // input before it has found the title.
        VString text = path;
        EXPECT_TRUE(VFGetFileTitle(text, text)) << path;
        EXPECT_EQ(text.View(), title);
        EXPECT_EQ(VFGetFilePath(path).View(), folder);
    }

    // "long" needs five bytes with its terminator, so the call fails and leaves the old text;
    // "abc" fills the four exactly. An empty title also returns false, but does clear the buffer.
    char buffer[4] = "old";
    EXPECT_FALSE(VFGetFileTitle("a\\long", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "old");
    EXPECT_TRUE(VFGetFilePath("abc\\long", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abc");
    EXPECT_FALSE(VFGetFileTitle("folder\\", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
}

TEST(VFilePath, FindsAnExtensionOnlyBehindANameAndChangesThatOfTheLastComponent)
{
    EXPECT_TRUE(VFCheckFileExt("MODEL.SMD", ".smd"));
    // The 4 limits the extension to ".smd" and the 5 limits the name to "a.smd", so neither "x"
    // nor ".bak" is compared.
    EXPECT_TRUE(VFCheckFileExt("a.smd.bak", ".smdx", 4, 5));
    EXPECT_FALSE(VFCheckFileExt("smd", ".smd"));
    EXPECT_TRUE(VFCheckFileExt(".smd", ".smd"));
    EXPECT_FALSE(VFCheckFileExt("", ".smd"));

    // A dot in a folder name does not count: "a.b\c" has no extension, so the new one is appended.
    const PathCase cases[] = {
        {"a.b.c", ".txt", "a.b.txt"},
        {"a.b\\c", ".txt", "a.b\\c.txt"},
        {"a.b", "", "a"},
        {Gbk("a.誠"), ".txt", "a.txt"},
    };
    for (const auto& [path, ext, expected] : cases) {
        VString changed = path;
        VFChangeFileExt(changed, ext);
        EXPECT_EQ(changed.View(), expected);
    }

    // "a.jpeg" takes seven bytes with its terminator and is refused with the buffer unchanged;
    // "a.jpg" takes exactly six.
    char buffer[6] = "a.b";
    EXPECT_FALSE(VFChangeFileExt(buffer, sizeof buffer, ".jpeg"));
    EXPECT_STREQ(buffer, "a.b");
    EXPECT_TRUE(VFChangeFileExt(buffer, sizeof buffer, ".jpg"));
    EXPECT_STREQ(buffer, "a.jpg");
}

using VFileModule = FileLayerTest;

TEST_F(VFileModule, StartsByItselfAndFollowsTheBaseDirectory)
{
    // With the log pointer null, VFLog must still be callable. No explicit start follows; the next
    // calls have to work without one.
    VFFinalize();
    EXPECT_EQ(g_pVFErrLog, nullptr);
    VFLog("goes nowhere");
    EXPECT_EQ(VFGetBaseDir(), "C:\\Taktorin");
    EXPECT_TRUE(m_folder.ReadText("Logs\\VF.log").starts_with("Velmarin File Module Error Log\r\n"));

    // The file lies below Game, so the relative name resolves only once the base directory has
    // moved there.
    m_folder.Write("Game\\Data\\a.txt", "a");
    EXPECT_FALSE(VFIsFileExist("Data\\a.txt"));
    VFSetBaseDir("C:\\Taktorin\\Game\\");
    EXPECT_TRUE(VFIsFileExist("data/A.TXT"));
    EXPECT_EQ(VFGetFullPathInFolder("Data", "a.txt"), "C:\\Taktorin\\Game\\Data\\a.txt");
    EXPECT_EQ(VFGetRelativePathInFolder("C:\\Taktorin\\Game\\Data\\a.txt", "data"), "a.txt");
}

TEST_F(VFileModule, CreatesAFolderWithItsParents)
{
    // The second path already exists in another case and must count as success. In the last, the
    // backslash byte inside 誠 must not split the name.
    for (const char* szPath : {"a\\b\\c\\", "A\\B\\c", "Res", "\\x\\y", Gbk("誠\\歌曲")}) {
        EXPECT_TRUE(VCreateDirectoryPath(szPath)) << szPath;
        EXPECT_TRUE(os::IsFolder(szPath)) << szPath;
    }
    // A plain file in the way fails the call, both as the last component and as a parent.
    m_folder.Write("file", "x");
    EXPECT_FALSE(VCreateDirectoryPath("file"));
    EXPECT_FALSE(VCreateDirectoryPath("file\\below"));
}
