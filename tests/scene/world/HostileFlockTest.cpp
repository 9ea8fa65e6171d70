// A stage whose flock shows a model with a script that will not end, or that hoards memory, loads all the same.
#include "LuaWrapper/ScriptTimeAllowance.h"
#include "formats/scene/critters/CritterWriter.h"
#include "formats/scene/routes/RouteWriter.h"
#include "foundation/load/LoadAccount.h"
#include "models/data/CHCModelStaticDataMan.h"
#include "platform/os/Gbk.h"
#include "scene/critters/CHCCritterGroup.h"
#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLCritterKind.h"
#include "scene/critters/CHLFlockBehaviour.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/world/CHCScene.h"
#include "scene/world/CHCWorld.h"
#include "support/foundation/LogCapture.h"
#include "support/models/ModelTest.h"
#include "support/models/ScriptsPastTheBounds.h"
#include "support/scene/world/SceneHostRig.h"
#include "support/scene/world/SmallWorld.h"
#include "terrain/land/V3DTerrain2Env.h"

namespace {

constexpr std::uint32_t kFlock = 3;
constexpr std::uint32_t kRoute = 4;
constexpr int kBirds = 5;
constexpr int kTickMs = 40;
constexpr std::uint64_t kSecondMs = 1000;

class HostileFlock : public ModelTest {
protected:
    HostileFlock()
    {
        m_rig.engine.AddModule(std::make_unique<V3DTerrain2Module>());
        SceneDesc& scene = m_files.scene;
        scene.aObjects = {EncodeCritterGroup({.iKind = CRITTER_FLAP,
                                              .vCenter = {0, 10, 0},
                                              .iCount = kBirds,
                                              .iRouteID = static_cast<std::int32_t>(kRoute),
                                              .strModel = "Models\\bird.hcm"},
                                             scene.uVersion),
                          EncodeBezierRoute(StraightRoute({0, 5, 0}, {10, 5, 0}, 2, 2), scene.uVersion)};
        SceneBlockDesc& block = scene.aBlocks.emplace_back();
        block.List(SceneList::CritterGroups) = {{kFlock, 0}};
        block.List(SceneList::Routes) = {{kRoute, 1}};
        m_files.Write(m_folder);
    }

    ~HostileFlock() override { GetHCModelStaticDataMan()->Clear(); }

    static HcmDesc Bird()
    {
        HcmDesc bird{.skinModelPath = ArmModel::kPath};
        for (const char* szAction : {"快速飞行", "休闲", "飞行"})
            bird.AddAction(os::Utf8ToGbk(szAction), -1).AddBaseAct("bend");
        return bird;
    }

    /// A bird of the flocks that WriteFlocks writes, which runs the script as it starts its one action, on its first
    /// flight.
    static HcmDesc FlappingBird(const std::string& startAct)
    {
        HcmDesc bird = Bird();
        bird.AddAction(os::Utf8ToGbk("扇动翅膀"), -1).AddBaseAct("bend");
        bird.scripts = {{HCScriptEvent::StartAct, VString(startAct)}};
        return bird;
    }

    void WriteBird(const HcmDesc& bird) { m_folder.Write("Models\\bird.hcm", EncodeHcm(bird)); }

    /// Loads the stage, lets its birds fly, and lets it go with them.
    void LoadFlyAndRelease()
    {
        CHCWorld world(m_host);
        ASSERT_TRUE(world.Init() && world.LoadWorld(SmallWorld::kPath)) << m_log.Text();
        for (int tick = 0; tick < 3; ++tick)
            world.Tick(kTickMs);

        const auto* pGroup = dynamic_cast<const CHCCritterGroup*>(world.GetScene()->GetSceneObject(kFlock));
        ASSERT_NE(pGroup, nullptr);
        ASSERT_NE(pGroup->GetFlock(), nullptr);
        EXPECT_EQ(std::ssize(pGroup->GetFlock()->GetCritters()), kBirds);
        world.Release();
    }

    /// A stage of flocks of two birds, each flock showing the model of its path.
    void WriteFlocks(const std::vector<std::string>& models)
    {
        SceneDesc& scene = m_files.scene;
        scene.aObjects.clear();
        SceneBlockDesc& block = scene.aBlocks.back();
        block.List(SceneList::CritterGroups).clear();
        block.List(SceneList::Routes).clear();
        for (const std::string& model : models) {
            block.List(SceneList::CritterGroups)
                .push_back({kFlock + static_cast<std::uint32_t>(scene.aObjects.size()), scene.aObjects.size()});
            scene.aObjects.push_back(EncodeCritterGroup(
                {.iKind = CRITTER_FLAP, .vCenter = {0, 10, 0}, .iCount = 2, .strModel = model}, scene.uVersion));
        }
        m_files.Write(m_folder);
    }

    /// Loads the stage and gives what the birds' scripts traced, with the stage still there.
    std::string LoadStage(CHCWorld& world)
    {
        m_trace.Take();
        EXPECT_TRUE(world.Init() && world.LoadWorld(SmallWorld::kPath)) << m_log.Text();
        return m_trace.Take();
    }

    /// A model loaded on its own after the stage, whose scripts use the libraries.
    std::string LoadBenign()
    {
        HcmDesc fine = Bird();
        fine.scripts = {{HCScriptEvent::ModelLoaded, "LogPrint(('ab'):rep(2) .. select('#', unpack({1, 2})))"}};
        m_folder.Write("Models\\fine.hcm", EncodeHcm(fine));
        m_trace.Take();
        EXPECT_TRUE(CHCModel().Load("Models\\fine.hcm"));
        return m_trace.Take();
    }

    SceneHostRig m_host{m_rig};
    SmallWorld m_files;
};

/// Small bounds, for a stage whose every script takes a good part of its bound. A run that waits for a processor
/// before its first look at the processor clock is charged the wait: the scripts leave a good part of the bound too.
constexpr std::int64_t kRunBoundMs = 400;
constexpr LoadAccount::Budget kSmallStage{
    .processorNs = 2 * kRunBoundMs * os::kNanosecondsPerMillisecond, .bytes = std::size_t{1} << 30, .models = 10'000};

/// Tells that it ran, then takes half its bound, on the clock of the process, which its scripts can read; or runs on
/// into its bound.
const std::string kHalfTheBound = "LogPrint('ran ') local t = os.clock() while os.clock() - t < "
                                  + std::to_string(kRunBoundMs / 2) + " / 1000 do end";
const std::string kIntoTheBound = "LogPrint('ran ') " + kScriptPastItsTime;

/// Runs that start once the stage has spent its account, however long each one takes.
constexpr int kMostRuns = 12;

int CountRuns(const std::string& traced)
{
    return Occurrences(traced, "ran ");
}

TEST_F(HostileFlock, OfTwentyFlocksEachWithASlowModelOfItsOwnSpendsTheStagesAccountOnce)
{
    // Unbounded, each of the 40 birds runs its script for half the bound, or each of the 20 files until its bound.
    const ScopedProcessorTimeBound tight(kRunBoundMs);
    const ScopedLoadBudgetForTests budget(kSmallStage);
    for (const std::string& script : {kHalfTheBound, kIntoTheBound}) {
        SCOPED_TRACE(script);
        std::vector<std::string> models;
        for (int i = 0; i < 20; ++i) {
            models.push_back("Models\\bird" + std::to_string(i) + ".hcm");
            HcmDesc bird = Bird();
            bird.scripts = {{HCScriptEvent::ModelLoaded, VString(script)}};
            m_folder.Write(models.back(), EncodeHcm(bird));
        }
        WriteFlocks(models);
        m_log.Clear();
        {
            CHCWorld world(m_host);
            EXPECT_LE(CountRuns(LoadStage(world)), kMostRuns);
            EXPECT_EQ(m_log.Count("Loading Maps\\tiny.hcwld spent its processor time at Models\\bird"), 1)
                << m_log.Text();
            // Past the spend the birds are still made, without their scripts.
            for (std::uint32_t flock = kFlock; flock < kFlock + 20; ++flock) {
                const auto* pGroup = dynamic_cast<const CHCCritterGroup*>(world.GetScene()->GetSceneObject(flock));
                ASSERT_TRUE(pGroup && pGroup->GetFlock()) << flock;
                EXPECT_EQ(std::ssize(pGroup->GetFlock()->GetCritters()), 2) << flock;
            }
            // The refusal belonged to the stage: the last file, which it read and shares, runs its scripts for a load
            // of its own.
            m_trace.Take();
            EXPECT_TRUE(CHCModel().Load(models.back().c_str()));
            EXPECT_EQ(CountRuns(m_trace.Take()), 1);
            world.Release();
        }
        EXPECT_EQ(LoadBenign(), "abab2");
        GetHCModelStaticDataMan()->Clear();
    }
}

/// Takes a part of the bound, on the clock of the process, which its scripts can read, then tells that it ran in full.
std::string BusyThenDone(std::int64_t iMs)
{
    return "local t = os.clock() while os.clock() - t < " + std::to_string(iMs) + " / 1000 do end LogPrint('done ')";
}

int CountDone(const std::string& traced)
{
    return Occurrences(traced, "done ");
}

TEST_F(HostileFlock, OfTwentyFlocksSlowAsTheyStartAnActionShareOneAllowanceAsTheStagePlays)
{
    // The stage spends nothing as it opens; then each of the 40 birds starts an action that takes 40 % of the bound.
    // With time of its own for each file they would all run, 16 bounds' worth; the files share one bound's worth.
    GetHCModelStaticDataMan()->GetScriptTable().Init("Events", true);
    const ScopedProcessorTimeBound tight(kRunBoundMs);
    const ScopedLoadBudgetForTests budget(kSmallStage);
    std::vector<std::string> models;
    for (int i = 0; i < 20; ++i) {
        models.push_back("Models\\bird" + std::to_string(i) + ".hcm");
        m_folder.Write(models.back(), EncodeHcm(FlappingBird(BusyThenDone(kRunBoundMs * 4 / 10))));
    }
    WriteFlocks(models);
    {
        CHCWorld world(m_host);
        EXPECT_EQ(CountDone(LoadStage(world)), 0);
        for (int tick = 0; tick < 3; ++tick)
            world.Tick(kTickMs);
        // Two runs fit in the bound's worth; a third, when other threads make the process's clock run fast.
        const int done = CountDone(m_trace.Take());
        EXPECT_GE(done, 1);
        EXPECT_LE(done, 3);
        world.Release();
    }
    EXPECT_EQ(LoadBenign(), "abab2");
}

TEST_F(HostileFlock, ThatSpentItsAccountAsItOpenedPlaysOnWithNothingUntilTheShareFillsIt)
{
    // The first flock's bird starts an action that takes a tenth of the bound; the second flock's file then spends
    // the stage's account as it loads. As the stage begins to play its files have nothing left, until the seconds have
    // given them a twentieth of the bound each.
    GetHCModelStaticDataMan()->GetScriptTable().Init("Events", true);
    const ScopedProcessorTimeBound tight(kRunBoundMs);
    const ScopedLoadBudgetForTests budget(
        {.processorNs = kRunBoundMs / 2 * os::kNanosecondsPerMillisecond, .bytes = std::size_t{1} << 30, .models = 10});
    struct Case {
        std::uint64_t beforeMs;
        bool bRuns;
    };
    constexpr std::uint64_t kSeconds = 4;
    const std::uint64_t shareOfTheSecondsMs = kSeconds * kSecondMs / ScriptTimeAllowance::kShareDivisor;
    ASSERT_GT(shareOfTheSecondsMs, std::uint64_t{kRunBoundMs / 10});
    int number = 0;
    for (const Case& each : {Case{0, false}, Case{kSeconds * kSecondMs, true}}) {
        SCOPED_TRACE(each.beforeMs);
        const std::string starts = "Models\\starts" + std::to_string(++number) + ".hcm";
        m_folder.Write(starts, EncodeHcm(FlappingBird(BusyThenDone(kRunBoundMs / 10))));
        HcmDesc spender = Bird();
        spender.scripts = {{HCScriptEvent::ModelLoaded, VString(kIntoTheBound)}};
        m_folder.Write("Models\\spender.hcm", EncodeHcm(spender));
        WriteFlocks({starts, "Models\\spender.hcm"});
        m_log.Clear();
        CHCWorld world(m_host);
        EXPECT_EQ(CountDone(LoadStage(world)), 0);
        EXPECT_EQ(m_log.Count("Loading Maps\\tiny.hcwld spent its processor time at Models\\spender.hcm"), 1)
            << m_log.Text();
        m_clock.Advance(each.beforeMs);
        world.Tick(kTickMs);
        const int done = CountDone(m_trace.Take());
        if (each.bRuns) {
            EXPECT_GE(done, 1);
        } else {
            EXPECT_EQ(done, 0);
            EXPECT_EQ(m_log.Count("A script of " + starts + " was stopped: it ran past 1 ms of processor time"), 1)
                << m_log.Text();
        }
        world.Release();
        GetHCModelStaticDataMan()->Clear();
    }
    EXPECT_EQ(LoadBenign(), "abab2");
}

TEST_F(HostileFlock, WhoseBirdHasSixtyChildrenOfOneSlowFileSpendsTheStagesAccountOnce)
{
    // Unbounded, each child runs its script for half the bound: 60 runs for each of the two birds.
    const ScopedProcessorTimeBound tight(kRunBoundMs);
    const ScopedLoadBudgetForTests budget(kSmallStage);
    HcmDesc part;
    part.scripts = {{HCScriptEvent::ModelLoaded, VString(kHalfTheBound)}};
    m_folder.Write("Models\\part.hcm", EncodeHcm(part));
    HcmDesc bird = Bird();
    for (int i = 0; i < 60; ++i)
        bird.children.push_back({VString("part" + std::to_string(i)), "Models\\part.hcm", "", ""});
    WriteBird(bird);
    WriteFlocks({"Models\\bird.hcm"});
    {
        CHCWorld world(m_host);
        EXPECT_LE(CountRuns(LoadStage(world)), kMostRuns);
        EXPECT_EQ(m_log.Count("Loading Maps\\tiny.hcwld spent its processor time at Models\\part.hcm"), 1)
            << m_log.Text();
        // Past the spend the birds are made without further children.
        const auto* pGroup = dynamic_cast<const CHCCritterGroup*>(world.GetScene()->GetSceneObject(kFlock));
        ASSERT_TRUE(pGroup && pGroup->GetFlock());
        std::size_t children = 0;
        for (const auto& pBird : pGroup->GetFlock()->GetCritters())
            children += pBird->GetModel()->GetChildModels().size();
        EXPECT_LE(children, std::size_t{kMostRuns});
        world.Release();
    }
    EXPECT_EQ(LoadBenign(), "abab2");
}

TEST_F(HostileFlock, MakesNoMoreBirdsThanTheStagesLoadMayMakeModelsOfEitherKind)
{
    // Two flocks of two birds, of one budget of three models: the fourth bird is not made.
    const ScopedLoadBudgetForTests budget({.processorNs = UINT64_MAX / 2, .bytes = SIZE_MAX / 2, .models = 3});
    WriteBird(Bird());
    for (const char* szModel : {ArmModel::kPath, "Models\\bird.hcm"}) {
        SCOPED_TRACE(szModel);
        WriteFlocks({szModel, szModel});
        m_log.Clear();
        CHCWorld world(m_host);
        ASSERT_TRUE(world.Init() && world.LoadWorld(SmallWorld::kPath)) << m_log.Text();
        std::ptrdiff_t birds = 0;
        for (std::uint32_t flock = kFlock; flock < kFlock + 2; ++flock) {
            const auto* pGroup = dynamic_cast<const CHCCritterGroup*>(world.GetScene()->GetSceneObject(flock));
            ASSERT_NE(pGroup, nullptr);
            birds += pGroup->GetFlock() ? std::ssize(pGroup->GetFlock()->GetCritters()) : 0;
        }
        EXPECT_EQ(birds, 3);
        EXPECT_EQ(m_log.Count(std::string("Loading Maps\\tiny.hcwld spent its models at ") + szModel), 1)
            << m_log.Text();
        EXPECT_EQ(m_log.Count("spent its"), 1) << m_log.Text();
        world.Release();
    }
    EXPECT_EQ(LoadBenign(), "abab2");
}

TEST_F(HostileFlock, LoadsItsBirdsAndTheLogNamesTheirFileOnce)
{
    // Each load of the stage reads the file anew, and its script runs again.
    for (const ScriptPastTheBounds& hostile : kScriptsPastTheBounds) {
        HcmDesc bird = Bird();
        bird.scripts = {{HCScriptEvent::Init, VString(hostile.script)},
                        {HCScriptEvent::ModelLoaded, VString(hostile.script)}};
        WriteBird(bird);
        m_log.Clear();
        LoadFlyAndRelease();
        // As the file is read; the birds' own scripts are refused then.
        EXPECT_EQ(m_log.Count("A script of Models\\bird.hcm was stopped: " + hostile.logged), 1)
            << hostile.script << "\n"
            << m_log.Text();
        EXPECT_EQ(m_log.Count(RefusalLine("Models\\bird.hcm")), 1) << m_log.Text();
    }
}

TEST_F(HostileFlock, WhoseBirdIsStoppedInEveryHookCostsTheStageOneBound)
{
    // Every run of the bird's scripts that starts goes on until it is stopped, and is logged.
    const ScopedProcessorTimeBound tight(50);
    GetHCModelStaticDataMan()->GetScriptTable().Init("Events", true);
    HcmDesc bird = Bird();
    ScriptEveryHook(bird, kScriptPastItsTime);
    WriteBird(bird);
    LoadFlyAndRelease();
    EXPECT_EQ(m_log.Count("A script of Models\\bird.hcm was stopped: it ran past 50 ms of processor time"), 1)
        << m_log.Text();
    EXPECT_EQ(m_log.Count(RefusalLine("Models\\bird.hcm")), 1) << m_log.Text();
}

} // namespace
