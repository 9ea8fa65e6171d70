// A model whose scripts will not end, or hoard memory, costs its load nothing but the time of the bounds.
#include "models/data/CHCModelStaticDataMan.h"
#include "support/models/ModelTest.h"
#include "support/models/ScriptsPastTheBounds.h"

namespace {

constexpr HCScriptEvent kCalledEvents[] = {HCScriptEvent::Init, HCScriptEvent::ModelLoaded, HCScriptEvent::StartAct,
                                           HCScriptEvent::Release};

class HostileScript : public ModelTest {
protected:
    HostileScript() { m_desc.AddAction("dance").AddBaseAct("bend"); }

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
            {
                const auto model = Load(desc, path.c_str());
                EXPECT_TRUE(model->PlayActionByName("dance")) << path;
                Pass(*model, 100);
                EXPECT_NE(model->GetSkinModel()->GetActionChannel(0)->GetHeadAction(), nullptr) << path;
                model->Release();
            }
            GetHCModelStaticDataMan()->Clear();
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

} // namespace
