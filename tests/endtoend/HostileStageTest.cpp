// Stages and dancers whose models ask far more of the host than their bytes suggest: the editor opens them from its
// menu, keeps the user's unsaved work, still answers, and the log names the file that spent the load.
#include "endtoend/EditorTest.h"

#include "LuaWrapper/interpreter/LuaBounds.h"
#include "foundation/load/LoadAccount.h"
#include "platform/os/Clock.h"
#include "platform/os/Gbk.h"
#include "support/content/HostileStarterContent.h"
#include "support/foundation/LogCapture.h"
#include "support/models/HostileModels.h"
#include "support/models/ScriptsPastTheBounds.h"

namespace {

// Small bounds, as the test cannot wait for the real ones: a run of a script may take 250 ms of processor time, and a
// load 2.5 s for all its files, far more than the starter stage's own pictures take, under the sanitizers too.
constexpr std::int64_t kRunBoundMs = 250;
constexpr LoadAccount::Budget kSmallLoad{
    .processorNs = 10 * kRunBoundMs * os::kNanosecondsPerMillisecond, .bytes = std::size_t{1} << 30, .models = 4'096};
/// Half the bound of a run, as a run that waits for a processor early on may be charged the wait: only the account of
/// the load stops these. Without one, a stage of 20 flocks of 9 birds that run it as they load and start their actions
/// would take some 25 s to open, and a bird of 60 children of one such file some 70 s.
const std::string kHalfTheBound = ScriptBusyFor(0.5 * kRunBoundMs / 1000);

constexpr int kFlocks = 20;
constexpr int kChildren = 60;

class HostileStage : public EditorTest {
protected:
    /// The sample chart, with an unsaved block.
    void SetUp() override
    {
        ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
        ChooseAt(Cell(5, 2), "添加单键通道");
        ChooseAt(Cell(10, 0), "添加数据块");
        ASSERT_TRUE(Chart().IsModified());
        m_log.Clear();
    }

    /// Through the menu; true when the stage is there afterwards.
    bool OpenStage(const std::string& path)
    {
        EnterPath(OnDisk(os::GbkToUtf8(os::Replace(path, '\\', '/')).c_str()));
        Command("载入场景...").trigger();
        return g_pGame->GetWorld() != nullptr;
    }

    /// The unsaved blocks are there, the menus still answer, and the starter stage opens after the hostile one.
    void ExpectTheEditorLives()
    {
        EXPECT_TRUE(Chart().IsModified());
        ASSERT_EQ(Timeline().GetGrid().rows.size(), 2u);
        EXPECT_EQ(std::ssize(Timeline().GetGrid().rows[0].blocks), m_iBlocks);
        ChooseAt(Cell(10 + 10 * m_iBlocks, 0), "添加数据块");
        EXPECT_EQ(std::ssize(Timeline().GetGrid().rows[0].blocks), ++m_iBlocks);
        EXPECT_TRUE(OpenStage("Maps\\starter\\starter.hcwld")) << m_log.Text();
    }

    const ScopedProcessorTimeBound m_tight{kRunBoundMs};
    const ScopedLoadBudgetForTests m_budget{kSmallLoad};
    LogCapture m_log;
    std::ptrdiff_t m_iBlocks = 1;
};

TEST_F(HostileStage, OfTwentyFlocksWithSlowModelsOfTheirOwnOpensFromTheMenuAndNamesTheModelThatSpentIt)
{
    struct Case {
        const char* szName;
        std::string script;
    };
    const Case cases[] = {{"hostile20", kHalfTheBound}, {"hostile20stopped", kScriptPastItsTime}};
    for (const Case& hostile : cases) {
        SCOPED_TRACE(hostile.szName);
        HcmDesc bird = StarterBird();
        bird.scripts = {{HCScriptEvent::ModelLoaded, VString(hostile.script)},
                        {HCScriptEvent::StartAct, VString(hostile.script)}};
        const std::string folder = std::string("Models\\Stage\\") + hostile.szName;
        const std::vector<std::string> models = WriteNumberedModels(folder, std::vector<HcmDesc>(kFlocks, bird));
        const std::string stage = WriteStarterStageShowing(hostile.szName, models);

        m_log.Clear();
        EXPECT_TRUE(OpenStage(stage)) << m_log.Text();
        EXPECT_EQ(m_log.Count("spent its processor time at " + folder + "\\bird"), 1) << m_log.Text();
        ExpectTheEditorLives();
    }
}

TEST_F(HostileStage, WhoseBirdReturnsOneHugeTextThousandsOfTimesOpensAndTheEditorLives)
{
    HcmDesc bird = StarterBird();
    bird.scripts = {{HCScriptEvent::Init, kManyResultsScript}};
    EXPECT_TRUE(OpenStage(
        WriteStarterStageShowing("hostileresults", WriteNumberedModels("Models\\Stage\\hostileresults", {bird}))))
        << m_log.Text();
    ExpectTheEditorLives();
}

TEST_F(HostileStage, WhoseBirdHasSixtySlowChildrenOfOneFileOpensAndNamesTheChildThatSpentIt)
{
    HcmDesc part = ModelRunning(kHalfTheBound);
    m_folder.Write("Models\\Hostile\\part.hcm", EncodeHcm(part));
    HcmDesc bird = StarterBird();
    AddChildrenNaming(bird, "Models\\Hostile\\part.hcm", kChildren);
    EXPECT_TRUE(
        OpenStage(WriteStarterStageShowing("hostile60", WriteNumberedModels("Models\\Stage\\hostile60", {bird}))))
        << m_log.Text();
    EXPECT_EQ(m_log.Count("spent its processor time at Models\\Hostile\\part.hcm"), 1) << m_log.Text();
    ExpectTheEditorLives();
}

TEST_F(HostileStage, ADancerOfSixtySlowChildrenOfOneFileLoadsFromTheMenuAndNamesTheChildThatSpentIt)
{
    m_folder.Write("Models\\Hostile\\part.hcm", EncodeHcm(ModelRunning(kHalfTheBound)));
    WriteStarterDancerWithChildren(os::Utf8ToGbk("Models\\Players\\形象\\hostile60.hcm"), "Models\\Hostile\\part.hcm",
                                   kChildren);
    EnterPath(OnDisk("Models/Players/形象/hostile60.hcm"));
    Command("载入角色模型...").trigger();
    EXPECT_EQ(m_log.Count("spent its processor time at Models\\Hostile\\part.hcm"), 1) << m_log.Text();
    ExpectTheEditorLives();
}

} // namespace
