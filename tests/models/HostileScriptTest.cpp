// A model whose scripts will not end, or hoard memory, costs its load nothing but the time of the bounds.
#include "models/data/CHCModelStaticDataMan.h"
#include "models/events/CHCScriptEvent.h"
#include "platform/os/Clock.h"
#include "support/models/ModelTest.h"
#include "support/models/ScriptsPastTheBounds.h"

namespace {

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
    HcmDesc fine = m_desc;
    fine.scripts = {{HCScriptEvent::Init, "LogPrint(('fine'):rep(2))"}};
    m_trace.Take();
    Load(fine, "Models\\fine.hcm");
    EXPECT_EQ(m_trace.Take(), "finefine");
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
    // A set is walked for every character tried against it.
    const std::string longSet = "local s, p = ('a'):rep(200), '[' .. ('b'):rep(2^23) .. ']' ";
    const HostileLibraryUse hostiles[] = {
        {"unpacks", "unpack({}, -2^31, 2^31 - 1)", "too many results to unpack", true},
        {"compares", "collectgarbage('stop') local s = ('x'):rep(2^24) for i = 1, 3000 do local u = '' .. s end",
         "it ran past 50 ms of processor time", false, 50},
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
            if (CLuaMethodTable& table = GetHCModelStaticDataMan()->GetScriptTable(); !table.IsReady())
                table.Init("Events", true);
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
            else
                EXPECT_EQ(m_log.Count("A script of " + path + " was stopped: " + hostile.expected), 1) << path << "\n"
                                                                                                       << m_log.Text();
        }
    }

    // The libraries that the stopped scripts used serve the next model as ever.
    HcmDesc fine = m_desc;
    fine.scripts = {{HCScriptEvent::Init, "LogPrint(select('#', unpack({1, 2, 3})) .. ('ab'):rep(2) .. #('' .. 'x'))"}};
    m_trace.Take();
    Load(fine, "Models\\fine.hcm");
    EXPECT_EQ(m_trace.Take(), "3abab1");
}

} // namespace
