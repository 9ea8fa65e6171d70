// A model whose scripts will not end, or hoard memory, costs its load nothing but the time of the bounds.
#include "LuaWrapper/ScriptTimeAllowance.h"
#include "models/data/CHCModelStaticData.h"
#include "models/data/CHCModelStaticDataMan.h"
#include "models/events/CHCScriptEvent.h"
#include "platform/os/Clock.h"
#include "support/LuaWrapper/HostileSort.h"
#include "support/foundation/LogCapture.h"
#include "support/models/ModelTest.h"
#include "support/models/ScriptsPastTheBounds.h"

namespace {

/// A bound on processor time short enough for a test, and long beside what a run may wait for a processor before its
/// first look at the processor clock, which is charged to it: the scripts that are fine are not stopped on a busy
/// machine.
constexpr std::int64_t kShortBoundMs = 200;

constexpr HCScriptEvent kCalledEvents[] = {HCScriptEvent::Init, HCScriptEvent::ModelLoaded, HCScriptEvent::StartAct,
                                           HCScriptEvent::Release};

class HostileScript : public ModelTest {
protected:
    HostileScript() { m_desc.AddAction("dance").AddBaseAct("bend"); }

    /// The model loads and plays its action; then it and its shared data are gone.
    void LoadPlayAndForget(const HcmDesc& desc, const std::string& path)
    {
        {
            const auto model = Load(desc, path.c_str());
            EXPECT_TRUE(model->PlayActionByName("dance")) << path;
            Pass(*model, 100);
            EXPECT_NE(model->GetSkinModel()->GetActionChannel(0)->GetHeadAction(), nullptr) << path;
            model->Release();
        }
        GetHCModelStaticDataMan()->Clear();
    }

    /// What a benign model with the one script traces as it loads: the state and its libraries serve it as ever.
    std::string TracedByAFineModel(HCScriptEvent event, const std::string& script)
    {
        HcmDesc fine = m_desc;
        fine.scripts = {{event, VString(script)}};
        m_trace.Take();
        Load(fine, "Models\\fine.hcm");
        return m_trace.Take();
    }

    /// The table of the script events of combined actions, which the manager lets go as it is cleared.
    static void ReadyEventTable()
    {
        if (CLuaMethodTable& table = GetHCModelStaticDataMan()->GetScriptTable(); !table.IsReady())
            table.Init("Events", true);
    }

    HcmDesc m_desc{.skinModelPath = ArmModel::kPath};
};

TEST_F(HostileScript, IsStoppedWithALineNamingItsFileAndTheModelLoadsAndPlays)
{
    int number = 0;
    for (const ScriptPastTheBounds& hostile : kScriptsPastTheBounds) {
        for (const HCScriptEvent event : kCalledEvents) {
            const std::string path = "Models\\" + std::string(hostile.szName) + std::to_string(++number) + ".hcm";
            HcmDesc desc = m_desc;
            desc.scripts = {{event, hostile.script}, {HCScriptEvent::EndAct, "return 1"}};
            m_log.Clear();
            LoadPlayAndForget(desc, path);
            EXPECT_EQ(m_log.Count("A script of " + path + " was stopped: " + hostile.logged), 1) << path << "\n"
                                                                                                 << m_log.Text();
        }
    }

    // The state that the stopped scripts ran in serves the next model.
    EXPECT_EQ(TracedByAFineModel(HCScriptEvent::Init, "LogPrint(('fine'):rep(2))"), "finefine");
}

/// Where a model's script can run: its registration, which runs what follows the end of the method's body, the model's
/// events, and an event of a combined action.
enum class Hook { Registration, Init, ModelLoaded, StartAct, Release, ActionEvent };

constexpr Hook kHooks[] = {Hook::Registration, Hook::Init,    Hook::ModelLoaded,
                           Hook::StartAct,     Hook::Release, Hook::ActionEvent};

/// A script that broke the editor or outlasted its bounds, and what the log or the trace then holds.
struct HostileLibraryUse {
    const char* szName;
    std::string script;
    std::string expected;
    bool bTraced;                  ///< an error, which the script host traces, rather than a stop, which the log names
    std::int64_t iProcessorMs = 0; ///< a bound on processor time short enough for a test; 0 for the real one
};

TEST_F(HostileScript, ThatOverrunsTheStackOrOutlastsItsTimeOrAllocatesAfterAStopIsStoppedInEveryHook)
{
    // A set is walked for every character tried against it. The bounds are long beside the work between two looks at
    // the time, a few hundred megabytes compared, which a busy machine makes slow.
    const std::string longSet = "local s, p = ('a'):rep(200), '[' .. ('b'):rep(2^23) .. ']' ";
    const HostileLibraryUse hostiles[] = {
        {"unpacks", "unpack({}, -2^31, 2^31 - 1)", "too many results to unpack", true},
        {"compares", "collectgarbage('stop') local s = ('x'):rep(2^24) for i = 1, 3000 do local u = '' .. s end",
         "it ran past 200 ms of processor time", false, 200},
        {"allocates after a stop",
         "pcall(function() return ('x'):rep(2^30) end) local n = 0 for i = 1, 1e9 do n = n + 1 end",
         "it asked for more than " + std::to_string(kDataFileScriptBounds.memoryBytes) + " bytes", false},
        {"tries a long set", longSet + "local found = s:find(p)", "it ran past", false, 200},
        {"tries a frontier", "local s, p = ('a'):rep(200), '%f[' .. ('b'):rep(2^23) .. ']' local t = s:gsub(p, '')",
         "it ran past", false, 200},
        {"searches after a stop",
         longSet + "pcall(function() local x = ('x'):rep(2^27) end) LogPrint('ran on') local found = s:find(p)",
         "it asked for more than " + std::to_string(kDataFileScriptBounds.memoryBytes) + " bytes", false},
    };
    int number = 0;
    for (const HostileLibraryUse& hostile : hostiles) {
        const ScopedProcessorTimeBound tight(hostile.iProcessorMs);
        for (const Hook hook : kHooks) {
            ReadyEventTable();
            const std::string path = "Models\\" + std::string(hostile.szName) + std::to_string(++number) + ".hcm";
            HcmDesc desc = m_desc;
            // Nothing of a run goes on after its stop or its error.
            const std::string script = hostile.script + " LogPrint('ran on')";
            switch (hook) {
            case Hook::Registration:
                desc.scripts = {{HCScriptEvent::Init, VString("end " + script + " local function _()")}};
                break;
            case Hook::ActionEvent: desc.actions[0].AddEvent<CHCScriptEvent>(0).m_strScript = script; break;
            default: desc.scripts = {{kCalledEvents[static_cast<int>(hook) - 1], VString(script)}}; break;
            }
            m_log.Clear();
            m_trace.Take();
            const std::uint64_t startNs = os::ThreadProcessorNanoseconds();
            LoadPlayAndForget(desc, path);
            const std::uint64_t boundMs =
                hostile.iProcessorMs != 0 ? hostile.iProcessorMs : kDataFileScriptBounds.iProcessorMs;
            EXPECT_LE(os::ThreadProcessorNanoseconds() - startNs, 2 * boundMs * os::kNanosecondsPerMillisecond) << path;
            const std::string traced = m_trace.Take();
            EXPECT_EQ(traced.find("ran on"), std::string::npos) << path;
            if (hostile.bTraced)
                EXPECT_NE(traced.find(hostile.expected), std::string::npos) << path;
            else if (hostile.expected.ends_with("ms of processor time"))
                EXPECT_EQ(CountTimeStops(m_log.Text(), path), 1) << path << "\n" << m_log.Text();
            else
                EXPECT_EQ(m_log.Count("A script of " + path + " was stopped: " + hostile.expected), 1) << path << "\n"
                                                                                                       << m_log.Text();
        }
    }

    // The libraries that the stopped scripts used serve the next model as ever.
    EXPECT_EQ(TracedByAFineModel(HCScriptEvent::Init,
                                 "LogPrint(select('#', unpack({1, 2, 3})) .. ('ab'):rep(2) .. #('' .. 'x'))"),
              "3abab1");
}

TEST_F(HostileScript, ThatSortsAListLaidOutAgainstThePivotsEndsWithinItsBoundAndLeavesTheLibrariesToTheNext)
{
    // Sorted once, the list takes some 10 million comparisons, half the bound on instructions; sorted afresh again and
    // again, it is stopped in its second sort, and the script does not go on after catching the stop.
    const std::string list = HostileSortList();
    HcmDesc once = m_desc;
    once.scripts = {{HCScriptEvent::Init, VString(list
                                                  + "table.sort(list) for i = 1, #list do if list[i] ~= i then "
                                                    "return end end LogPrint('sorted ' .. #list)")}};
    HcmDesc again = m_desc;
    again.scripts = {
        {HCScriptEvent::Init, VString(list
                                      + "pcall(function() for round = 1, 100 do local copy = {} for i = 1, #list do "
                                        "copy[i] = list[i] end table.sort(copy) end end) LogPrint('went on')")}};

    m_trace.Take();
    LoadPlayAndForget(once, "Models\\sorts once.hcm");
    EXPECT_EQ(m_trace.Take(), "sorted 100000");
    EXPECT_FALSE(m_log.Contains("was stopped")) << m_log.Text();

    LoadPlayAndForget(again, "Models\\sorts again.hcm");
    EXPECT_EQ(m_log.Count("A script of Models\\sorts again.hcm was stopped: it ran past "
                          + std::to_string(kDataFileScriptBounds.iInstructions) + " instructions"),
              1)
        << m_log.Text();
    EXPECT_EQ(m_trace.Take().find("went on"), std::string::npos);

    EXPECT_EQ(TracedByAFineModel(HCScriptEvent::Init,
                                 "local t = {3, 1, 2} table.sort(t, function(a, b) return a > b end) "
                                 "LogPrint(table.concat(t) .. ('ab'):rep(2) .. select('#', unpack(t)))"),
              "321abab3");
}

TEST_F(HostileScript, StoppedInEveryHookSpendsOneBoundUntilItsFileIsLoadedAnew)
{
    // Each run of these scripts that starts goes on until it is stopped, and every stop is logged: the lines count the
    // runs. Two models show the file, as the birds of a flock do, beside one that is fine.
    const ScopedProcessorTimeBound tight(kShortBoundMs);
    ReadyEventTable();
    const std::string path = "Models\\stalls.hcm";
    HcmDesc stalls = m_desc;
    ScriptEveryHook(stalls, kScriptPastItsTime);
    HcmDesc fine = m_desc;
    fine.scripts = {{HCScriptEvent::ModelLoaded, "LogPrint('loaded ')"},
                    {HCScriptEvent::StartAct, "LogPrint('started ')"}};
    fine.actions[0].AddEvent<CHCScriptEvent>(0).m_strScript = "LogPrint('event ')";

    for (int load = 1; load <= 2; ++load) {
        m_log.Clear();
        {
            const std::unique_ptr<CHCModel> birds[] = {Load(stalls, path.c_str()), Load(stalls, path.c_str())};
            for (const auto& bird : birds) {
                EXPECT_TRUE(bird->PlayActionByName("dance"));
                Pass(*bird, 100);
            }
            m_trace.Take();
            const auto model = Load(fine, "Models\\fine.hcm");
            EXPECT_TRUE(model->PlayActionByName("dance"));
            Pass(*model, 100);
            EXPECT_EQ(m_trace.Take(), "loaded started event ") << load;
        }
        EXPECT_EQ(GetHCModelStaticDataMan()->GetCount(), 0u);
        EXPECT_EQ(CountTimeStops(m_log.Text(), path), 1) << load << "\n" << m_log.Text();
        EXPECT_EQ(m_log.Count(RefusalLine(path)), 1) << load << "\n" << m_log.Text();
    }
}

TEST_F(HostileScript, WhoseChildrenAreStoppedInEveryHookSpendsOneBoundForAllOfThemUntilItIsLoadedAnew)
{
    // A bird whose children are files of their own, each of which runs until it is stopped in every hook; the last one
    // is fine. Every stop is logged: the lines count the runs.
    constexpr std::int64_t kBoundMs = 200;
    constexpr int kStalling = 8;
    const ScopedProcessorTimeBound tight(kBoundMs);
    HcmDesc part;
    ScriptEveryHook(part, kScriptPastItsTime);
    HcmDesc finePart;
    finePart.scripts = {{HCScriptEvent::ModelLoaded, "LogPrint('part loaded ')"}};
    HcmDesc bird = m_desc;
    bird.scripts = {{HCScriptEvent::ModelLoaded, "LogPrint('bird loaded ')"}};
    for (int i = 1; i <= kStalling; ++i) {
        const std::string path = "Models\\part" + std::to_string(i) + ".hcm";
        m_folder.Write(path, EncodeHcm(part));
        bird.children.push_back({VString("part" + std::to_string(i)), VString(path), "", ""});
    }
    m_folder.Write("Models\\finepart.hcm", EncodeHcm(finePart));
    bird.children.push_back({"finepart", "Models\\finepart.hcm", "", ""});

    for (int load = 1; load <= 2; ++load) {
        m_log.Clear();
        m_trace.Take();
        {
            const std::uint64_t startNs = os::ThreadProcessorNanoseconds();
            const std::unique_ptr<CHCModel> birds[] = {Load(bird, "Models\\bird.hcm"), Load(bird, "Models\\bird.hcm")};
            EXPECT_LE(os::ThreadProcessorNanoseconds() - startNs, 2 * kBoundMs * os::kNanosecondsPerMillisecond);
            EXPECT_NE(birds[1]->GetChildModel("finepart"), nullptr);
            // The bird's own scripts run on; its children's are refused while they load as its children, after the
            // failed registration of the first.
            const std::string traced = m_trace.Take();
            EXPECT_TRUE(traced.ends_with(" fail\nbird loaded bird loaded ")) << load << "\n" << traced;
        }
        EXPECT_EQ(GetHCModelStaticDataMan()->GetCount(), 0u);
        // A child that was never stopped runs its scripts once it is loaded anew, on its own.
        EXPECT_TRUE(CHCModel().Load("Models\\finepart.hcm"));
        EXPECT_EQ(m_trace.Take(), "part loaded ") << load;
        EXPECT_EQ(m_log.Count("was stopped:"), 1) << load << "\n" << m_log.Text();
        EXPECT_EQ(m_log.Count("A script of Models\\part1.hcm was stopped"), 1) << load << "\n" << m_log.Text();
        EXPECT_EQ(m_log.Count("The scripts of the parts of Models\\bird.hcm are not run again until it is loaded anew"),
                  1)
            << load << "\n"
            << m_log.Text();
    }
}

TEST_F(HostileScript, NothingOfItsFileRunsAfterAStopInAnyHook)
{
    // The hooks in the order in which they run, each but the one that loops telling that it ran.
    const std::pair<Hook, std::string> kHooksInOrder[] = {
        {Hook::Registration, "registered"}, {Hook::Init, "init"},         {Hook::ModelLoaded, "loaded"},
        {Hook::StartAct, "started"},        {Hook::ActionEvent, "event"}, {Hook::Release, "released"},
    };
    int number = 0;
    for (const auto& [stopped, stoppedTold] : kHooksInOrder) {
        ReadyEventTable();
        HcmDesc desc = m_desc;
        for (const auto& [hook, told] : kHooksInOrder) {
            const std::string script = hook == stopped ? "while true do end" : "LogPrint('" + told + " ')";
            switch (hook) {
            case Hook::Registration:
                desc.scripts[HCScriptEvent::ChangeEquip] = VString("end " + script + " local function _()");
                break;
            case Hook::ActionEvent: desc.actions[0].AddEvent<CHCScriptEvent>(0).m_strScript = VString(script); break;
            default: desc.scripts[kCalledEvents[static_cast<int>(hook) - 1]] = VString(script); break;
            }
        }
        const std::string path = "Models\\stops" + std::to_string(++number) + ".hcm";
        m_log.Clear();
        m_trace.Take();
        LoadPlayAndForget(desc, path);
        const std::string traced = m_trace.Take();
        bool bBeforeTheStop = true;
        for (const auto& [hook, told] : kHooksInOrder) {
            bBeforeTheStop = bBeforeTheStop && hook != stopped;
            EXPECT_EQ(traced.find(told + " ") != std::string::npos, bBeforeTheStop)
                << stoppedTold << " loops, " << told << " ran:\n"
                << traced;
        }
        EXPECT_EQ(m_log.Count("A script of " + path + " was stopped"), 1) << path << "\n" << m_log.Text();
    }
}

TEST_F(HostileScript, ASoundChildFirstReadAsAPartOfAStoppedParentRunsItsScriptsForTheNextLoadThatRunsThem)
{
    // The refusal of the sound part's scripts belongs to the load of the parent whose other part was stopped, not to
    // the part's file, which the parent's models go on sharing.
    const ScopedProcessorTimeBound tight(kShortBoundMs);
    HcmDesc stalls;
    stalls.scripts = {{HCScriptEvent::ModelLoaded, VString(kScriptPastItsTime)}};
    HcmDesc part;
    part.scripts = {{HCScriptEvent::Init, "LogPrint('init ')"}, {HCScriptEvent::ModelLoaded, "LogPrint('loaded ')"}};
    m_folder.Write("Models\\stalls.hcm", EncodeHcm(stalls));
    m_folder.Write("Models\\part.hcm", EncodeHcm(part));
    HcmDesc stalling = m_desc;
    stalling.children = {{"stalls", "Models\\stalls.hcm", "", ""}, {"part", "Models\\part.hcm", "", ""}};
    HcmDesc sound = m_desc;
    sound.children = {{"part", "Models\\part.hcm", "", ""}};

    m_trace.Take();
    const auto parent = Load(stalling, "Models\\stalling.hcm");
    EXPECT_EQ(m_trace.Take().find("loaded"), std::string::npos);
    EXPECT_TRUE(CHCModel().Load("Models\\part.hcm"));
    EXPECT_EQ(m_trace.Take(), "init loaded ");
    Load(sound, "Models\\sound.hcm");
    EXPECT_EQ(m_trace.Take(), "loaded ");
    // Another model of the stopped parent still refuses the scripts of its parts.
    Load(stalling, "Models\\stalling.hcm");
    EXPECT_EQ(m_trace.Take().find("loaded"), std::string::npos);
}

TEST_F(HostileScript, ThatTakesMostOfItsBoundAtEveryEventSpendsAShareOfEachSecond)
{
    // Each start of the action takes 60 % of the bound. Without a load under way the file's scripts have one bound's
    // worth of time, which fills by a share of each second: the second start runs out of it. The bound leaves the
    // other 40 % to what a run may wait for a processor before its first look at the processor clock.
    constexpr std::int64_t kBoundMs = 400;
    constexpr int kStarts = 4;
    const ScopedProcessorTimeBound tight(kBoundMs);
    HcmDesc desc = m_desc;
    desc.scripts = {{HCScriptEvent::StartAct, "LogPrint('started ') local t = os.clock() while os.clock() - t < "
                                                  + std::to_string(kBoundMs * 6 / 10) + " / 1000 do end"}};
    struct Case {
        std::uint64_t betweenMs;
        int iStarts;
        int iStops;
    };
    // A bound's worth fills in this time.
    const std::uint64_t fillsMs = kBoundMs * ScriptTimeAllowance::kShareDivisor;
    const Case cases[] = {{0, 2, 1}, {fillsMs, kStarts, 0}};
    int number = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.betweenMs);
        const std::string path = "Models\\slow" + std::to_string(++number) + ".hcm";
        const auto model = Load(desc, path.c_str());
        m_log.Clear();
        m_trace.Take();
        for (int start = 0; start < kStarts; ++start) {
            model->PlayActionByName("dance");
            m_clock.Advance(each.betweenMs);
        }
        const std::string traced = m_trace.Take();
        EXPECT_EQ(Occurrences(traced, "started "), each.iStarts) << traced;
        EXPECT_EQ(m_log.Count("A script of " + path + " was stopped"), each.iStops) << m_log.Text();
        EXPECT_EQ(m_log.Count(RefusalLine(path)), each.iStops) << m_log.Text();
    }

    // Another file's scripts have their own time, and the libraries as ever.
    EXPECT_EQ(TracedByAFineModel(HCScriptEvent::ModelLoaded, "LogPrint(('ab'):rep(2) .. select('#', unpack({1, 2})))"),
              "abab2");
}

TEST_F(HostileScript, ReadAnewByTheSameDataRunsItsScriptsAgain)
{
    // The mark of the stop goes with the scripts that the data lets go as it reads its file again.
    const ScopedProcessorTimeBound tight(kShortBoundMs);
    HcmDesc desc = m_desc;
    desc.scripts = {{HCScriptEvent::Init, "LogPrint('init ')"},
                    {HCScriptEvent::ModelLoaded, VString(kScriptPastItsTime)}};
    m_folder.Write("Models\\stops.hcm", EncodeHcm(desc));
    CHCModelStaticData data;
    ASSERT_TRUE(data.Load("Models\\stops.hcm"));
    data.FireModelLoaded(nullptr);
    m_trace.Take();
    ASSERT_TRUE(data.Load("Models\\stops.hcm"));
    EXPECT_EQ(m_trace.Take(), "init ");
}

} // namespace
