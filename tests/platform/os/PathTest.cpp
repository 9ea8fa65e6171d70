/*
 * Checks how Windows-style GBK paths are mapped to names on disk and back. ResolvePath ignores
 * case, keeps to the program folder and to folders opened by AdmitUserPath, and returns nothing
 * for other places. PathFromDisk goes the other way. The program folder, the admitted folders and
 * the remembered folder contents are state shared between calls, and the fixture sets the program
 * folder anew for each test.
 */
#include "ProgramFolderTest.h"

#include "platform/os/Gbk.h"

#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::literals;

using Path = ProgramFolderTest;

TEST_F(Path, FindsAFileUnderEverySpelling)
{
    Put(Inside("Res/乗Dir/歌曲.Ogg"));
    // The folder name holds a character whose second GBK byte is a backslash, which must not split
    // the path. The folder x does not exist, yet "x\.." simply cancels out.
    for (const char* path :
         {"Res\\乗Dir\\歌曲.Ogg", "res/乗dir/歌曲.OGG", ".\\RES\\\\乗DIR\\歌曲.ogg", "\\res\\x\\..\\乗dir\\歌曲.ogg",
          "C:\\Taktorin\\Res\\乗Dir\\歌曲.Ogg", "c:/taktorin/res/乗dir/歌曲.ogg"})
        EXPECT_EQ(os::ResolvePath(Gbk(path)), Inside("Res/乗Dir/歌曲.Ogg")) << path;

    // Nothing is there yet, so Res takes its spelling from disk and the rest stays as asked, ready
    // for a new file.
    EXPECT_EQ(os::ResolvePath("RES\\New\\File.txt"), Inside("Res/New/File.txt"));
    EXPECT_EQ(os::ResolvePath(os::kProgramFolder), Outside("춤 app"));
}

TEST_F(Path, PrefersTheExactNameAmongTwins)
{
    Put(Inside("Dir/ab"));
    Put(Inside("Dir/AB"));
    EXPECT_EQ(os::ResolvePath("dir\\ab"), Inside("Dir/ab"));
    EXPECT_EQ(os::ResolvePath("dir\\AB"), Inside("Dir/AB"));
    // With no exact match the choice is still fixed: AB, which comes first in byte order.
    EXPECT_EQ(os::ResolvePath("dir\\aB"), Inside("Dir/AB"));
}

TEST_F(Path, NoNameLeadsOutOfTheProgramFolder)
{
    Put(Outside("secret"));
    Put(Outside("춤 app2/secret"));
    // Taktorin2 and "app2" begin with the program folder's name, so comparing prefixes without a
    // separator would let them in. The string with a zero inside needs the s suffix, or it would
    // end at that zero.
    const std::string escapes[] = {"",
                                   "..\\secret",
                                   "a/../../secret",
                                   "\\..\\secret",
                                   "C:\\Taktorin\\..\\secret",
                                   "C:\\Taktorin2\\secret",
                                   "C:\\secret",
                                   "D:\\secret",
                                   "\\\\server\\secret",
                                   "|2E|2E\\secret",
                                   "..|2Fsecret",
                                   "..\0\\secret"s,
                                   "..|00\\secret",
                                   "Z:\\..\\..",
                                   os::PathFromDisk(Outside("secret")),
                                   os::PathFromDisk(Outside("춤 app2/secret"))};
    for (const std::string& path : escapes)
        EXPECT_EQ(os::ResolvePath(path), std::nullopt) << path;

    // A leading slash counts from the program folder, so this is a harmless name within it.
    EXPECT_EQ(os::ResolvePath("/etc/passwd"), Inside("etc/passwd"));
}

TEST_F(Path, AChosenFileOpensItsFolderAndNoMore)
{
    Put(Outside("Charts/a.rwm"));
    Put(Outside("Charts/Songs/b.ogg"));

    const std::string chart = os::AdmitUserPath(Outside("Charts/a.rwm"));
    EXPECT_THAT(chart, testing::AllOf(testing::StartsWith("Z:\\"), testing::EndsWith("\\Charts\\a.rwm")));
    EXPECT_EQ(os::ResolvePath(os::ToUpper(chart)), Outside("Charts/a.rwm"));
    // The chart file is treated like a folder that ".." leaves again, which reaches its
    // neighbours. One more ".." leaves Charts and is refused.
    EXPECT_EQ(os::ResolvePath(chart + "\\..\\songs\\B.ogg"), Outside("Charts/Songs/b.ogg"));
    EXPECT_EQ(os::ResolvePath(chart + "\\..\\..\\secret"), std::nullopt);

    EXPECT_EQ(os::AdmitUserPath(Inside("Res/new.dat")), "C:\\Taktorin\\Res\\new.dat");

    // Setting the program folder, even to the same one, withdraws the admitted folders.
    os::SetProgramFolder(Inside(""));
    EXPECT_EQ(os::ResolvePath(chart), std::nullopt);
}

TEST_F(Path, EveryDiskNameHasAPath)
{
    // These names hold characters without a GBK form, separators, bars and a byte that is not
    // valid UTF-8. The last begins with a character whose second GBK byte is itself a bar.
    // Lowering the case must not damage the path either.
    for (const std::string name : {"노래😀.ogg", "back\\slash", "bar|41", "what?", "latin\xE9.ogg", "亅41"}) {
        Put(Inside(name));
        EXPECT_EQ(os::ResolvePath(os::ToLower(os::PathFromDisk(Inside(name)))), Inside(name));
    }
}

TEST_F(Path, ReadsAnUnchangedFolderOnceAndNoticesChanges)
{
    Put(Inside("One"));
    // Must come after Put, which renews the folder's time stamp. With an old stamp, 20 lookups,
    // hits and misses alike, cost one scan.
    fs::last_write_time(Inside(""), fs::file_time_type::clock::now() - 1h);

    const std::uint64_t scans = os::FolderScanCount();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(os::ResolvePath("ONE"), Inside("One"));
        EXPECT_EQ(os::ResolvePath("TWO"), Inside("TWO"));
    }
    EXPECT_EQ(os::FolderScanCount(), scans + 1);

    // These follow each other faster than a folder's time stamp moves.
    for (const std::string name : {"Two", "tWo", "twO"}) {
        Put(Inside(name));
        EXPECT_EQ(os::ResolvePath("TWO"), Inside(name));
        fs::remove(Inside(name));
        EXPECT_EQ(os::ResolvePath("TWO"), Inside("TWO"));
    }
}

TEST_F(Path, ResolvesOnManyThreadsWhileFilesAppear)
{
    // The jthreads join when this vector is destroyed, before the fixture removes the folder they
    // write to. Each thread must find its new file at once, although the others are changing the
    // same folder.
    std::vector<std::jthread> threads;
    for (const std::string prefix : {"A", "B", "C", "D"}) {
        threads.emplace_back([this, prefix] {
            for (int i = 0; i < 50; ++i) {
                const std::string name = prefix + std::to_string(i);
                Put(Inside(name));
                EXPECT_EQ(os::ResolvePath(os::ToLower(name)), Inside(name));
            }
        });
    }
}

} // namespace
