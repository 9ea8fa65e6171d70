/*
 * Checks starting and releasing the editor library as a whole. FWEditorInit creates five
 * singletons and fills the assembly cache from a list found on disk or in a package, and
 * FWEditorRelease takes them down again. The tests look at which singletons exist, at the numbers
 * given to the assemblies and at the log file. A start that fails must leave none of the five
 * behind.
 */
#include "TBFWEditorLib/library/FWEditor.h"
#include "TBFWEditorLib/art/FWArtCreator.h"
#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/base/FWFontList.h"
#include "TBFWEditorLib/base/FWLog.h"
#include "TBFWEditorLib/base/FWModifierCreator.h"
#include "TBFWEditorLib/base/FWSingleton.h"
#include "foundation/file/VFilePackage.h"
#include "support/TBFWEditorLib/AssemblyTest.h"

#include <gmock/gmock.h>

namespace {

class Editor : public FileLayerTest {
protected:
    // Releases even when an assertion ends a test early, so that no singleton reaches the next
    // test.
    ~Editor() override { FWEditorRelease(); }

    // Fields are separated by tabs, with the kind first. Two entries share a kind and have another
    // between them, which shows whether each kind is counted separately.
    static std::string ListBytes() { return SettingsBytes("Lanch\tA\ta\nSimple\tB\tb\nLanch\tC\tc\n"); }

    // Reads through the cache singleton, so it may only be called after a successful start.
    static std::vector<int> Identifiers()
    {
        std::vector<int> ids;
        for (const std::unique_ptr<FWAssemblyInfo>& pInfo : FWGetAssemblyCache()->GetInfos())
            ids.push_back(pInfo->GetID());
        return ids;
    }

    /// Which of the library's five objects are there.
    static std::vector<bool> Singletons()
    {
        return {FWSingleton<FWLogFile>::Exists(), FWSingleton<FWAssemblyCache>::Exists(),
                FWSingleton<FWModifierCreator>::Exists(), FWSingleton<FWFontList>::Exists(),
                FWSingleton<FWArtCreator>::Exists()};
    }
};

TEST_F(Editor, NumbersTheAssembliesOfEachKindFromTheListOnDiskAndWritesItsLog)
{
    m_folder.Write(AssemblyPath("效果.txt"), ListBytes());
    ASSERT_TRUE(FWEditorInit(nullptr)) << m_log.Text();
    // Numbers follow the order of the list, with a separate counter for each kind. Lanch starts at
    // 3000 and Simple at 0, so the third entry continues with 3001.
    EXPECT_EQ(Identifiers(), (std::vector{3000, 0, 3001}));
    EXPECT_EQ(Singletons(), std::vector<bool>(5, true));
    EXPECT_FALSE(FWGetModifierCreator()->GetEntries().empty());
    EXPECT_FALSE(FWGetFontList()->GetNames().IsEmpty());

    // The log is read after the release, when the log object no longer exists.
    FWEditorRelease();
    const std::string log = m_folder.ReadText("Logs\\FWEditor.log");
    EXPECT_THAT(log, testing::StartsWith("FWEditor Log"));
    EXPECT_THAT(log, testing::HasSubstr("AssemblyCache will be inited with cache diabled"));
    EXPECT_EQ(Singletons(), std::vector<bool>(5, false));
}

TEST_F(Editor, ReadsTheListFromThePackage)
{
    VFilePackage package;
    // The package is written and closed first and then opened again through the global package
    // manager. The list is not written to the folder in this test, so it can only come from the
    // package.
    ASSERT_TRUE(package.Open("gfx.pck", VFilePackage::Mode::Create, false)
                && package.AddFile(AssemblyPath("效果.txt"), ToBytes(ListBytes())) && package.Close());
    ASSERT_TRUE(g_VFilePackMan.OpenFilePackage("gfx.pck", false, false));
    ASSERT_TRUE(FWEditorInit(nullptr)) << m_log.Text();
    EXPECT_EQ(Identifiers(), (std::vector{3000, 0, 3001}));
}

TEST_F(Editor, FailsWithoutTheListOrWithABadKindAndLeavesNothing)
{
    EXPECT_FALSE(FWEditorInit(nullptr));
    EXPECT_EQ(Singletons(), std::vector<bool>(5, false));

    // Kinds are matched by case, so simple is not Simple. One bad entry fails the whole start,
    // although the first is good. The second start also needs no release after the failed one.
    m_folder.Write(AssemblyPath("效果.txt"), SettingsBytes("Lanch\tA\ta\nsimple\tB\tb\n"));
    EXPECT_FALSE(FWEditorInit(nullptr));
    EXPECT_EQ(Singletons(), std::vector<bool>(5, false));
    EXPECT_THAT(m_folder.ReadText("Logs\\FWEditor.log"), testing::HasSubstr("Not All assembly load successfully!"));
}

TEST_F(Editor, MayBeReleasedWithoutStartingAndAgain)
{
    // Nothing has been started here, so both calls must cope with singletons that are not there.
    FWEditorRelease();
    FWEditorRelease();
    EXPECT_EQ(Singletons(), std::vector<bool>(5, false));
}

} // namespace
