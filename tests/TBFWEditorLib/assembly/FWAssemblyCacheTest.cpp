/*
 * Drives the assembly cache from list text to finished objects. A list is placed in a package or
 * on disk, InitCache() reads it, and the entries found by identifier then make effects, profiles
 * and formula lists from the files they name. The cache, the package manager and the log are
 * shared within a test, so the order matters: the list has to be there before InitCache()
 * succeeds, because a list once read is not read again, and the log is cleared where only later
 * messages should count.
 */
#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/assembly/FWAssemblyProfile.h"
#include "TBFWEditorLib/assembly/FWFormulaList.h"
#include "formats/foundation/InstalledForm.h"
#include "formats/gfx/EffectWriter.h"
#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VFilePackage.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"
#include "support/SourceTree.h"
#include "support/TBFWEditorLib/AssemblyTest.h"

#include <gmock/gmock.h>

namespace {

class FWAssemblyCacheTest : public AssemblyTest {
protected:
    /// The identifiers, names and file names of the list, in its order.
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> listed;
        // One entry reads like "3000 A a". Names and file names are held in GBK, so they are
        // converted to UTF-8 to compare equal with the literals in this source.
        for (const auto& pInfo : FWGetAssemblyCache()->GetInfos())
            listed.push_back(std::to_string(pInfo->GetID()) + " " + os::GbkToUtf8(pInfo->GetName()) + " "
                             + os::GbkToUtf8(pInfo->GetFileName()));
        return listed;
    }
};

TEST_F(FWAssemblyCacheTest, NumbersTheAssembliesOfEachKindFromItsOwnBaseOnDiskAndInAPackage)
{
    // The order is that of the list, while the numbers count per kind: C is the third row but the
    // second Lanch, so it gets 3000 + 1, and B between them starts the Simple kind at 0.
    const std::vector<std::string> expected = {"3000 A a", "0 B b", "3001 C c"};
    const std::string list = ListText({{"Lanch", "A", "a"}, {"Simple", "B", "b"}, {"Lanch", "C", "c"}});

    VFilePackage package;
    // The package has to be written and closed before the manager opens it for reading. The &&
    // chain keeps that order and stops at the first step that fails.
    ASSERT_TRUE(package.Open("gfx.pck", VFilePackage::Mode::Create, false)
                && package.AddFile(AssemblyPath("效果.txt"), ToBytes(SettingsBytes(list)))
                && package.AddFile(AssemblyPath("a.gfx"), EncodeEffect(*MakeSparkEffect("尾")))
                && package.AddFile(AssemblyPath("a.ini"),
                                   ToBytes(SettingsBytes("OutterPropertyCount = 0\nInnerPropertyCount = 0\n")))
                && package.Close() && g_VFilePackMan.OpenFilePackage("gfx.pck", false, false));
    EXPECT_TRUE(InitCache());
    EXPECT_EQ(Listed(), expected);
    // The files of "a" exist only inside the package here, so these three calls show that an entry
    // loads its effect and settings from there too, not just the list.
    const FWAssemblyInfo& packed = *FWGetAssemblyCache()->FindInfo(3000);
    EXPECT_TRUE(packed.CreateAssembly());
    EXPECT_TRUE(packed.CreateProfile());
    EXPECT_TRUE(packed.CreateFormulaList());
    EXPECT_TRUE(m_log.Contains("FWAssemblyCache::Init(), AssemblyCache will be inited with cache diabled"))
        << m_log.Text();

    // Both steps are needed before the disk half. With the package still open the list could come
    // from it again, and without releasing the cache InitCache() would keep the entries it has
    // already read.
    g_VFilePackMan.CloseAllPackages();
    FWReleaseAssemblyCache();
    WriteListText(list);
    EXPECT_TRUE(InitCache());
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(FWGetAssemblyCache()->FindInfo(3001)->GetName(), "C");
    // 2 lies in the range of the Simple kind, but the only Simple row took 0. An unused number
    // gives null, not a neighbouring entry.
    EXPECT_EQ(FWGetAssemblyCache()->FindInfo(2), nullptr);
}

TEST_F(FWAssemblyCacheTest, SkipsRowsOfOtherWidthsRefusesUnknownKindsAndKeepsALastRowWithoutALineEnd)
{
    // Two good Text rows surround the bad ones. The row with four fields and the blank line are
    // passed over, while "lanch" has the right width but matches no kind, since kinds are compared
    // with their case.
    WriteListText("Text\t文字\ttext\n"
                  "Simple\tB\tb\textra\n"
                  "lanch\tA\ta\n"
                  "\n"
                  "Component\t组合\tcomponent\n"
                  "Text\t第二\tsecond"); // the last row has no line end
    // One unknown kind makes the result false, yet the good rows stay in the list. The refused row
    // uses up no number: the Text rows are 2000 and 2001.
    EXPECT_FALSE(InitCache());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"2000 文字 text", "1000 组合 component", "2001 第二 second"}));
    // A count of exactly one shows that the blank line and the row with four fields are not
    // reported as failures.
    EXPECT_EQ(m_log.Count("FWAssemblyCache::Init(), Load assembly info [[UnknownName]] failed"), 1) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("Not All assembly load successfully!"));

    // It has read its list and does not read it again.
    EXPECT_TRUE(InitCache());
    // The second call returns true although the first returned false, and the size is still 3, so
    // the rows were not appended a second time.
    EXPECT_EQ(Listed().size(), 3u);
}

TEST_F(FWAssemblyCacheTest, TriesAgainWhileTheListCannotBeRead)
{
    EXPECT_FALSE(InitCache());
    // A list that cannot be read is told apart from one with bad rows: the message about
    // assemblies that did not load belongs to the second case only.
    EXPECT_FALSE(m_log.Contains("Not All"));
    // The failed attempt must not mark the list as read, otherwise the file written here would go
    // unnoticed and the next call would find no entries.
    WriteList({{"Simple", "B", "b"}});
    EXPECT_TRUE(InitCache());
    EXPECT_EQ(Listed(), std::vector<std::string>{"0 B b"});
}

TEST_F(FWAssemblyCacheTest, MakesEffectsProfilesAndFormulasFromTheAssemblyFiles)
{
    // The three Simple rows become 0, 1 and 2. Nothing is written for "gone", yet InitCache()
    // succeeds below, so reading the list does not require the files it names.
    WriteList({{"Simple", "Spark", "spark"}, {"Simple", "Gone", "gone"}, {"Simple", "Blank", ""}});
    WriteEffect("spark", *MakeSparkEffect("火花"));
    WriteSettings("spark", "OutterPropertyCount = 1\n"
                           "大小 FLOAT 2 0 4\n"
                           "InnerPropertyCount = 1\n"
                           "火花.粒子宽度 = 大小\n");
    ASSERT_TRUE(InitCache());
    const FWAssemblyInfo& spark = *FWGetAssemblyCache()->FindInfo(0);
    const FWAssemblyInfo& gone = *FWGetAssemblyCache()->FindInfo(1);
    // Cleared so that the check for an empty log further down covers only the three successful
    // creations.
    m_log.Clear();

    const std::unique_ptr<V3DGFXEx> pEffect = spark.CreateAssembly();
    ASSERT_TRUE(pEffect);
    EXPECT_EQ(pEffect->GetElementCount(), 1);
    const std::unique_ptr<FWAssemblyProfile> pProfile = spark.CreateProfile();
    ASSERT_TRUE(pProfile);
    EXPECT_EQ(pProfile->GetID(), 0);
    EXPECT_EQ(pProfile->GetProperties().GetCount(), 1);
    const std::unique_ptr<FWFormulaList> pFormulas = spark.CreateFormulaList();
    ASSERT_TRUE(pFormulas);
    EXPECT_EQ(pFormulas->GetCount(), 1);
    // This has to come before the calls on the entry without files, since each of those logs a
    // message.
    EXPECT_TRUE(m_log.IsEmpty()) << m_log.Text();

    EXPECT_FALSE(gone.CreateAssembly());
    EXPECT_FALSE(gone.CreateProfile());
    EXPECT_FALSE(gone.CreateFormulaList());
    EXPECT_TRUE(m_log.Contains("FWAssemblyInfo::CreateAssembly(), unable to load gfx [Gone] from file!"));
    EXPECT_TRUE(m_log.Contains("FWAssemblyInfo::CreateProfile(), unable to load profile [Gone] from file!"));
    EXPECT_TRUE(m_log.Contains("FWAssemblyInfo::CreateFormulaList(), unable to load formulaList [Gone] from file."));

    // A row may leave the file name out; its assembly has nothing to load.
    const FWAssemblyInfo& blank = *FWGetAssemblyCache()->FindInfo(2);
    EXPECT_FALSE(blank.CreateAssembly());
    EXPECT_FALSE(blank.CreateProfile());
    EXPECT_FALSE(blank.CreateFormulaList());
    EXPECT_TRUE(m_log.Contains("FWAssemblyInfo::CreateAssembly(), unable to load gfx [Blank] from file!"));
    EXPECT_TRUE(m_log.Contains("FWAssemblyInfo::CreateProfile(), unable to load profile [Blank] from file!"));
}

TEST_F(FWAssemblyCacheTest, MakesNothingFromSettingsThatBeginWithAFileTag)
{
    WriteList({{"Simple", "Tagged", "tagged"}});
    // Apart from the leading tag this is a valid pair of empty sections, so the tag alone makes
    // both the profile and the formula list fail.
    WriteSettings("tagged", "MOXTOutterPropertyCount = 0\nInnerPropertyCount = 0\n");
    ASSERT_TRUE(InitCache());
    const FWAssemblyInfo& tagged = *FWGetAssemblyCache()->FindInfo(0);
    EXPECT_FALSE(tagged.CreateProfile());
    EXPECT_FALSE(tagged.CreateFormulaList());
    EXPECT_TRUE(m_log.Contains("FWAssemblyInfo::CreateProfile(), unable to load profile [Tagged] from file!"));
}

TEST_F(FWAssemblyCacheTest, ReadsTheStarterListAndLaunchSettingsAsLaidOut)
{
    // GBK, and every line ended with CR LF, as the starter content installs them.
    const std::string list = "Simple\t\xC0\xF1\xBB\xA8\tsimple\r\n"       // 礼花
                             "Component\t\xB2\xCA\xD0\xC7\tcomponent\r\n" // 彩星
                             "Text\t\xCE\xC4\xD7\xD6\ttext\r\n"           // 文字
                             "Lanch\t\xC9\xFD\xBF\xD5\tlanch\r\n";        // 升空
    const std::string launch = "OutterPropertyCount = 2\r\n"
                               "\xC9\xCF\xC9\xFD\xCA\xB1\xBC\xE4 FLOAT 1.5 0.1 5\r\n" // 上升时间
                               "\xC9\xCF\xC9\xFD\xBE\xE0\xC0\xEB FLOAT 20 0 100\r\n"  // 上升距离
                               "\r\n"
                               "InnerPropertyCount = 0\r\n";
    const std::string sources = os::AdmitUserPath(std::string(SourceRoot()) + "/content") + "\\";
    for (const auto& [name, laidOut] : {std::pair(os::Utf8ToGbk("Gfx\\烟花\\效果.txt"), list),
                                        std::pair(os::Utf8ToGbk("Gfx\\烟花\\lanch.ini"), launch)}) {
        // The names are already GBK and use backslashes, to match the admitted source path they
        // are appended to.
        const std::optional<std::string> source = os::ReadWholeFile(sources + name);
        ASSERT_TRUE(source) << os::GbkToUtf8(name);
        // Ties the byte literals above to the real starter content: if a source file changes
        // without them, this comparison fails before the loading below can pass on stale text.
        EXPECT_EQ(InstalledForm(name, *source), laidOut) << "the starter content's " << os::GbkToUtf8(name);
    }

    // Written as raw bytes, without SettingsBytes(), because the text is already GBK and its CR LF
    // line ends must reach the loader unchanged.
    m_folder.Write(AssemblyPath("效果.txt"), list);
    m_folder.Write(AssemblyPath("lanch.ini"), launch);
    ASSERT_TRUE(InitCache());
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"0 礼花 simple", "1000 彩星 component", "2000 文字 text", "3000 升空 lanch"}));
    const std::unique_ptr<FWAssemblyProfile> pProfile = FWGetAssemblyCache()->FindInfo(3000)->CreateProfile();
    ASSERT_TRUE(pProfile);
    const FWOutterPropertyList& settings = pProfile->GetProperties();
    ASSERT_EQ(settings.GetCount(), 2);
    const FWOutterProperty* pTime = settings.FindByName(Gbk("上升时间"));
    const FWOutterProperty* pHeight = settings.FindByName(Gbk("上升距离"));
    ASSERT_TRUE(pTime && pHeight);
    EXPECT_EQ(pTime->GetValue(), GFX_PROPERTY(1.5f));
    EXPECT_EQ(pTime->GetMinimum(), GFX_PROPERTY(0.1f));
    EXPECT_EQ(pTime->GetMaximum(), GFX_PROPERTY(5.0f));
    EXPECT_EQ(pHeight->GetValue(), GFX_PROPERTY(20.0f));
    EXPECT_EQ(pHeight->GetMinimum(), GFX_PROPERTY(0.0f));
    EXPECT_EQ(pHeight->GetMaximum(), GFX_PROPERTY(100.0f));
    const std::unique_ptr<FWFormulaList> pFormulas = FWGetAssemblyCache()->FindInfo(3000)->CreateFormulaList();
    ASSERT_TRUE(pFormulas);
    // A section that counts 0 formulas still yields a list, an empty one. Null is kept for
    // settings that do not load.
    EXPECT_EQ(pFormulas->GetCount(), 0);
}

TEST(FWAssemblyCache, GivesEachKindAThousandIdentifiers)
{
    EXPECT_EQ(FWAssemblyCache::GetBaseID(FWAssemblyKind::Simple), 0);
    EXPECT_EQ(FWAssemblyCache::GetBaseID(FWAssemblyKind::Lanch), 3000);
    // The value 4 names no kind, so the call has to die on its check and not return a base. The
    // death test runs the call in a child process, so this one survives.
    EXPECT_DEATH(FWAssemblyCache::GetBaseID(static_cast<FWAssemblyKind>(4)),
                 "IsValidType.*TBFWEditorLib/assembly/FWAssemblyCache");
}

} // namespace
