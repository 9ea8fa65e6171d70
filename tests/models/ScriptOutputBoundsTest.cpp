// A model's scripts, and what the host writes about them, write no more than their bounds to the outputs and the log.
#include "LuaWrapper/interpreter/LuaOutput.h"
#include "models/data/CHCModelStaticDataMan.h"
#include "support/models/ModelTest.h"
#include "support/models/ScriptsPastTheBounds.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr LuaOutputBounds kBounds = kDataFileOutputBounds;
/// The lines that tell of the stops, and the line that a run may cut short.
constexpr std::size_t kLineSlack = 1024;

struct Writer {
    const char* szName;
    const char* szScript;
};

// Each writes a few megabytes unless it is held, and ends by itself.
const Writer kWriters[] = {
    {"prints", "local s = ('x'):rep(2^16) for i = 1, 100 do print(s, i) end"},
    {"logs", "for i = 1, 20000 do LogPrint(('x'):rep(100)) end"},
    {"reports", "for i = 1, 20000 do _ERRORMESSAGE(('x'):rep(100)) end"},
    {"includes", "for i = 1, 20000 do LuaInclude(('x'):rep(100)) end"},
    {"reports errors", "for i = 1, 20000 do xpcall(function() error(('x'):rep(100)) end, _ERRORMESSAGE) end"},
    {"prints at once", "print(('x'):rep(2^22))"},
};

class ScriptOutput : public ModelTest {
protected:
    ScriptOutput() { m_desc.AddAction("dance").AddBaseAct("bend"); }
    ~ScriptOutput() override { GetHCModelStaticDataMan()->Clear(); }

    /// Loads a model and gives the bytes that it wrote to standard output, the trace and the log.
    std::size_t BytesWritten(const HcmDesc& desc, const std::string& path)
    {
        m_trace.Take();
        m_log.Clear();
        CaptureStdout();
        Load(desc, path.c_str())->Release();
        GetHCModelStaticDataMan()->Clear();
        m_strLog = m_log.Text();
        return GetCapturedStdout().size() + m_trace.Take().size() + m_strLog.size();
    }

    HcmDesc m_desc{.skinModelPath = ArmModel::kPath};
    std::string m_strLog;
};

TEST_F(ScriptOutput, StopsAtTheBoundOfARunWithALineNamingTheFileAndTheNextModelWrites)
{
    for (const Writer& writer : kWriters) {
        const std::string path = "Models\\" + std::string(writer.szName) + ".hcm";
        HcmDesc desc = m_desc;
        desc.scripts = {{HCScriptEvent::Init, writer.szScript}};
        EXPECT_LE(BytesWritten(desc, path), kBounds.runBytes + kLineSlack) << path;
        EXPECT_EQ(m_log.Count("A script of " + path + " wrote more than 65536 bytes in one run"), 1)
            << path << "\n"
            << m_strLog.substr(0, 2000);
    }

    HcmDesc fine = m_desc;
    fine.scripts = {{HCScriptEvent::Init, "print(('fine'):upper()) LogPrint(string.format('%d', 1))"}};
    m_trace.Take();
    CaptureStdout();
    Load(fine, "Models\\fine.hcm");
    EXPECT_EQ(GetCapturedStdout(), "FINE\n");
    EXPECT_EQ(m_trace.Take(), "1");
}

TEST_F(ScriptOutput, StopsForGoodAtTheBoundOfTheStateHoweverOftenTheHostCalls)
{
    // Every start of the action fails, and the host reports it and the method that is not one. None of them is
    // stopped at the bounds, after which the file's scripts would not run again.
    HcmDesc desc = m_desc;
    desc.scripts = {{HCScriptEvent::StartAct, "self.ModelLoaded = ('y'):rep(2^16) error(('x'):rep(2^16))"},
                    {HCScriptEvent::ModelLoaded, "return"},
                    {HCScriptEvent::Init, "error(('z'):rep(2^16))"}};
    const std::string path = "Models\\fails.hcm";
    m_trace.Take();
    m_log.Clear();
    CaptureStdout();
    {
        const auto model = Load(desc, path.c_str());
        for (int i = 0; i < 200; ++i) {
            model->PlayActionByName("dance");
            model->GetStaticData()->FireModelLoaded(model.get());
        }
        model->Release();
    }
    GetHCModelStaticDataMan()->Clear();
    const std::size_t written = GetCapturedStdout().size() + m_trace.Take().size() + m_log.Text().size();
    EXPECT_LE(written, kBounds.stateBytes + kLineSlack);
    EXPECT_EQ(m_log.Count("A script of " + path + " took the output of scripts past 1048576 bytes"), 1)
        << m_log.Text().substr(0, 4000);
}

TEST_F(ScriptOutput, ThatTwoFilesSpentLeavesTheStopAndTheRefusalOfAThirdLogged)
{
    // Each start of the action writes nearly a run's worth: two files spend the state's output in a few dozen.
    HcmDesc loud = m_desc;
    loud.scripts = {{HCScriptEvent::StartAct, "LogPrint(('x'):rep(60000))"}};
    for (const char* path : {"Models\\loud1.hcm", "Models\\loud2.hcm"}) {
        const auto model = Load(loud, path);
        for (int start = 0; start < 10; ++start)
            model->PlayActionByName("dance");
    }
    ASSERT_EQ(m_log.Count("took the output of scripts past 1048576 bytes"), 1) << m_log.Text().substr(0, 2000);

    const ScopedProcessorTimeBound tight(50);
    HcmDesc stalls = m_desc;
    stalls.scripts = {{HCScriptEvent::Init, VString(kScriptPastItsTime)}, {HCScriptEvent::ModelLoaded, "return"}};
    m_log.Clear();
    Load(stalls, "Models\\stalls.hcm");
    const std::string logged = m_log.Text();
    EXPECT_EQ(CountTimeStops(logged, "Models\\stalls.hcm"), 1) << logged;
    EXPECT_EQ(m_log.Count("<!> " + RefusalLine("Models\\stalls.hcm") + ": one of them was stopped at its bounds\n"), 1)
        << logged;
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 2) << logged;
}

} // namespace
